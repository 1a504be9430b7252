#include "QuoteDetailsDialog.h"

#include "PricingProblem.h"
#include "QuoteFigureTexts.h"
#include "QuoteNumber.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tarvello::QuoteTax;
using tarvello::SubtotalGroups;

namespace {

constexpr std::array<QuoteTax::Mode, 3> TaxModes{QuoteTax::Mode::Inclusive,
                                                 QuoteTax::Mode::Exclusive, QuoteTax::Mode::None};
constexpr std::array<SubtotalGroups::Key, 4> SubtotalKeys{
    SubtotalGroups::Key::None, SubtotalGroups::Key::Grade, SubtotalGroups::Key::Shape,
    SubtotalGroups::Key::GradeAndShape};

QString problemText(tarvello::PricingProblem problem)
{
    return QString::fromStdString(tarvello::pricingProblemText(problem));
}

template<typename T, std::size_t N> int indexOf(const std::array<T, N> &values, T value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? 0 : static_cast<int>(found - values.begin());
}

} // namespace

QuoteDetailsDialog::QuoteDetailsDialog(const QuoteDetails &details, const QuoteRequest &request,
                                       QWidget *parent)
    : QDialog(parent)
    , m_customers(request.customers)
    , m_numberNamesFile(request.numberNamesFile)
    , m_taxRate(details.taxRate)
    , m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("QuoteDetailsDialog"));
    setWindowTitle(QStringLiteral("报价单"));
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QuoteDetailsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createQuoteBox(details));
    layout->addWidget(createTaxBox(details));
    layout->addWidget(createSellerBox(details));
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    m_customer->setFocus();
    resize(std::max(sizeHint().width(), 460), sizeHint().height());
}

QLineEdit *QuoteDetailsDialog::addField(const char *objectName, const QString &text)
{
    auto *edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QGroupBox *QuoteDetailsDialog::createQuoteBox(const QuoteDetails &details)
{
    m_number = addField("txtQuoteNumber", details.number);
    m_customer = new QComboBox(this);
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_customer->setEditable(true);
    m_customer->lineEdit()->setObjectName(QStringLiteral("txtCustomer"));
    fillCustomers(details.customer);
    m_customerContact = addField("txtCustomerContact", details.customerContact);
    m_customerPhone = addField("txtCustomerPhone", details.customerPhone);
    m_date = addField("txtDate", details.date);
    m_quoteValidity = addField("txtQuoteValidity", details.validity);
    m_quoteValidity->setPlaceholderText(details.seller.validity);
    m_delivery = addField("txtDelivery", details.delivery);
    m_payment = addField("txtPayment", details.payment);
    m_note = addField("txtNote", details.note);

    auto *box = new QGroupBox(QStringLiteral("报价单"), this);
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("报价单号(&Q)："), m_number);
    form->addRow(QStringLiteral("客户(&C)："), m_customer);
    form->addRow(QStringLiteral("联系人(&L)："), m_customerContact);
    form->addRow(QStringLiteral("电话(&P)："), m_customerPhone);
    form->addRow(QStringLiteral("日期(&D)："), m_date);
    form->addRow(QStringLiteral("有效期(&Y)："), m_quoteValidity);
    form->addRow(QStringLiteral("交货期(&J)："), m_delivery);
    form->addRow(QStringLiteral("付款方式(&F)："), m_payment);
    form->addRow(QStringLiteral("备注(&N)："), m_note);
    return box;
}

// The remembered customers to pick from, the text as given; a pick fills 联系人 and 电话.
void QuoteDetailsDialog::fillCustomers(const QString &current)
{
    m_customer->setCompleter(nullptr);
    m_customer->setInsertPolicy(QComboBox::NoInsert);
    for (const QuoteCustomer &customer : m_customers)
        m_customer->addItem(customer.name);
    m_customer->setCurrentIndex(-1);
    m_customer->setEditText(current);
    connect(m_customer, &QComboBox::activated, this, [this](int index) { pickCustomer(index); });
}

void QuoteDetailsDialog::pickCustomer(int index)
{
    if (index < 0 || index >= m_customers.size())
        return;
    const QuoteCustomer &customer = m_customers[index];
    m_customer->setEditText(customer.name);
    m_customerContact->setText(customer.contact);
    m_customerPhone->setText(customer.phone);
}

QGroupBox *QuoteDetailsDialog::createTaxBox(const QuoteDetails &details)
{
    m_taxMode = new QComboBox(this);
    m_taxMode->setObjectName(QStringLiteral("cboTaxMode"));
    for (const QuoteTax::Mode mode : TaxModes)
        m_taxMode->addItem(QuoteFigureTexts::modeName(mode));
    m_taxMode->setCurrentIndex(indexOf(TaxModes, details.taxMode));
    m_rate = addField("txtTaxRate", QuoteFigureTexts::rateText(details.taxRate).chopped(1));
    m_subtotals = new QComboBox(this);
    m_subtotals->setObjectName(QStringLiteral("cboSubtotals"));
    m_subtotals->addItems({QStringLiteral("无"), QStringLiteral("按牌号"), QStringLiteral("按截面"),
                           QStringLiteral("按牌号和截面")});
    m_subtotals->setCurrentIndex(indexOf(SubtotalKeys, details.subtotals));
    connect(m_taxMode, &QComboBox::currentIndexChanged, this, [this] { showTaxMode(); });
    showTaxMode();

    auto *box = new QGroupBox(QStringLiteral("税与汇总"), this);
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("价格(&X)："), m_taxMode);
    form->addRow(QStringLiteral("税率 %(&R)："), m_rate);
    form->addRow(QStringLiteral("汇总(&S)："), m_subtotals);
    return box;
}

void QuoteDetailsDialog::showTaxMode()
{
    m_rate->setEnabled(TaxModes[static_cast<std::size_t>(m_taxMode->currentIndex())] !=
                       QuoteTax::Mode::None);
}

QGroupBox *QuoteDetailsDialog::createSellerBox(const QuoteDetails &details)
{
    m_company = addField("txtSellerCompany", details.seller.company);
    m_contact = addField("txtSellerContact", details.seller.contact);
    m_validity = addField("txtValidity", details.seller.validity);
    m_validity->setPlaceholderText(QStringLiteral("例如 7 天"));
    m_bank = addField("txtSellerBank", details.seller.bank);
    m_account = addField("txtSellerAccount", details.seller.account);
    m_taxNumber = addField("txtSellerTaxNumber", details.seller.taxNumber);

    auto *box = new QGroupBox(QStringLiteral("卖方"), this);
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("公司(&O)："), m_company);
    form->addRow(QStringLiteral("联系方式(&T)："), m_contact);
    form->addRow(QStringLiteral("报价有效期(&V)："), m_validity);
    form->addRow(QStringLiteral("开户行(&B)："), m_bank);
    form->addRow(QStringLiteral("账号(&A)："), m_account);
    form->addRow(QStringLiteral("税号(&E)："), m_taxNumber);
    return box;
}

bool QuoteDetailsDialog::refuse(const QString &text, QWidget *field)
{
    m_problem->setText(text);
    m_problem->show();
    field->setFocus();
    return false;
}

void QuoteDetailsDialog::accept()
{
    if (m_rate->isEnabled()) {
        const auto rate = QuoteTax::parseRate(m_rate->text().toStdString());
        if (!rate.ok()) {
            refuse(problemText(rate.problem), m_rate);
            return;
        }
        m_taxRate = rate.value;
    }
    const tarvello::PricingProblem number =
        tarvello::QuoteNumber::checkFileName(m_number->text().trimmed().toStdString());
    if (m_numberNamesFile && number != tarvello::PricingProblem::None) {
        refuse(problemText(number), m_number);
        return;
    }
    m_problem->hide();
    QDialog::accept();
}

QuoteDetails QuoteDetailsDialog::details() const
{
    QuoteDetails details;
    details.number = m_number->text().trimmed();
    details.customer = m_customer->currentText().trimmed();
    details.customerContact = m_customerContact->text().trimmed();
    details.customerPhone = m_customerPhone->text().trimmed();
    details.date = m_date->text().trimmed();
    details.validity = m_quoteValidity->text().trimmed();
    details.delivery = m_delivery->text().trimmed();
    details.payment = m_payment->text().trimmed();
    details.note = m_note->text().trimmed();
    details.taxMode = TaxModes[static_cast<std::size_t>(m_taxMode->currentIndex())];
    details.taxRate = m_taxRate;
    details.subtotals = SubtotalKeys[static_cast<std::size_t>(m_subtotals->currentIndex())];
    details.seller.company = m_company->text().trimmed();
    details.seller.contact = m_contact->text().trimmed();
    details.seller.validity = m_validity->text().trimmed();
    details.seller.bank = m_bank->text().trimmed();
    details.seller.account = m_account->text().trimmed();
    details.seller.taxNumber = m_taxNumber->text().trimmed();
    return details;
}
