#include "QuoteDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QuoteDetailsDialog::QuoteDetailsDialog(const QuoteDetails &details, QWidget *parent)
    : QDialog(parent)
    , m_customer(addField("txtCustomer", details.customer))
    , m_date(addField("txtDate", details.date))
    , m_note(addField("txtNote", details.note))
    , m_company(addField("txtSellerCompany", details.seller.company))
    , m_contact(addField("txtSellerContact", details.seller.contact))
    , m_validity(addField("txtValidity", details.seller.validity))
{
    setObjectName(QStringLiteral("QuoteDetailsDialog"));
    setWindowTitle(QStringLiteral("报价单"));

    auto *quote = new QFormLayout;
    quote->addRow(QStringLiteral("客户(&C)："), m_customer);
    quote->addRow(QStringLiteral("日期(&D)："), m_date);
    quote->addRow(QStringLiteral("备注(&N)："), m_note);

    auto *sellerBox = new QGroupBox(QStringLiteral("卖方"));
    auto *seller = new QFormLayout(sellerBox);
    seller->addRow(QStringLiteral("公司(&O)："), m_company);
    seller->addRow(QStringLiteral("联系方式(&T)："), m_contact);
    seller->addRow(QStringLiteral("报价有效期(&V)："), m_validity);
    m_validity->setPlaceholderText(QStringLiteral("例如 7 天"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(quote);
    layout->addWidget(sellerBox);
    layout->addWidget(buttons);
    m_customer->setFocus();
    resize(std::max(sizeHint().width(), 420), sizeHint().height());
}

QLineEdit *QuoteDetailsDialog::addField(const char *objectName, const QString &text)
{
    auto *edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QuoteDetails QuoteDetailsDialog::details() const
{
    QuoteDetails details;
    details.customer = m_customer->text().trimmed();
    details.date = m_date->text().trimmed();
    details.note = m_note->text().trimmed();
    details.seller.company = m_company->text().trimmed();
    details.seller.contact = m_contact->text().trimmed();
    details.seller.validity = m_validity->text().trimmed();
    return details;
}
