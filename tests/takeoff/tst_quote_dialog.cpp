// The quote dialog as a user fills it (defaults shown, a customer picked, a rate or a number
// that cannot be used refused in the dialog), and what the settings keep between quotes: the
// day's count of quotes, the last customers, the tax and subtotal choices.

#include "QuoteDetailsDialog.h"
#include "QuoteSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using tarvello::QuoteTax;
using tarvello::SubtotalGroups;

namespace {

template<typename T> T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QuoteDetails givenDetails()
{
    QuoteDetails details;
    details.number = QStringLiteral("BJ20260105002");
    details.date = QStringLiteral("2026-01-05");
    details.taxMode = QuoteTax::Mode::Exclusive;
    details.taxRate = 650;
    details.subtotals = SubtotalGroups::Key::Shape;
    details.seller.validity = QStringLiteral("7 天");
    details.seller.bank = QStringLiteral("某银行");
    return details;
}

void pressOk(QDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

class TestQuoteDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsWhatItIsGiven();
    void pickingACustomerFillsContactAndPhone();
    void unusableRateRefused_data();
    void unusableRateRefused();
    void numberThatCannotNameTheFileRefused_data();
    void numberThatCannotNameTheFileRefused();
    void dayCountsItsQuotes();
    void customersRemembered();
    void choicesKept();
};

void TestQuoteDialog::showsWhatItIsGiven()
{
    QuoteDetailsDialog dialog(givenDetails(), {});
    QCOMPARE(child<QLineEdit>(dialog, "txtQuoteNumber")->text(), QStringLiteral("BJ20260105002"));
    QCOMPARE(child<QComboBox>(dialog, "cboTaxMode")->currentText(), QStringLiteral("不含税"));
    QCOMPARE(child<QLineEdit>(dialog, "txtTaxRate")->text(), QStringLiteral("6.5"));
    QCOMPARE(child<QComboBox>(dialog, "cboSubtotals")->currentText(), QStringLiteral("按截面"));
    // The quote's 有效期 defaults to the seller's, shown as its placeholder.
    QCOMPARE(child<QLineEdit>(dialog, "txtQuoteValidity")->placeholderText(),
             QStringLiteral("7 天"));
    QCOMPARE(child<QLineEdit>(dialog, "txtSellerBank")->text(), QStringLiteral("某银行"));
    const QuoteDetails details = dialog.details();
    QCOMPARE(details.taxRate, 650);
    QCOMPARE(details.subtotals, SubtotalGroups::Key::Shape);
    QCOMPARE(details.seller.bank, QStringLiteral("某银行"));

    // 13 % is the rate a fresh quote starts with; 不计税 leaves the rate alone.
    QuoteDetailsDialog fresh(QuoteDetails(), {});
    QCOMPARE(child<QLineEdit>(fresh, "txtTaxRate")->text(), QStringLiteral("13"));
    QCOMPARE(child<QComboBox>(fresh, "cboTaxMode")->currentText(), QStringLiteral("不计税"));
    QVERIFY(!child<QLineEdit>(fresh, "txtTaxRate")->isEnabled());
}

void TestQuoteDialog::pickingACustomerFillsContactAndPhone()
{
    QuoteRequest request;
    request.customers = {{QStringLiteral("甲公司"), QStringLiteral("张三"), QStringLiteral("111")},
                         {QStringLiteral("乙公司"), QStringLiteral("李四"), QStringLiteral("222")}};
    QuoteDetailsDialog dialog(givenDetails(), request);
    auto *customer = child<QComboBox>(dialog, "cboCustomer");
    QCOMPARE(customer->count(), 2);
    QCOMPARE(customer->currentText(), QString());
    customer->showPopup();
    QTest::keyClick(customer->view(), Qt::Key_Down);
    QTest::keyClick(customer->view(), Qt::Key_Return);
    QCOMPARE(dialog.details().customer, QStringLiteral("乙公司"));
    QCOMPARE(dialog.details().customerContact, QStringLiteral("李四"));
    QCOMPARE(dialog.details().customerPhone, QStringLiteral("222"));
    // Typed, a customer of one's own.
    customer->setEditText(QStringLiteral("丙公司"));
    QCOMPARE(dialog.details().customer, QStringLiteral("丙公司"));
}

void TestQuoteDialog::unusableRateRefused_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("accepted"); // 1/100 %, -1 where refused

    QTest::newRow("not a number") << "十三"
                                  << "税率不是数字（百分数，如 13）" << -1;
    QTest::newRow("three decimals") << "13.125"
                                    << "税率最多 2 位小数" << -1;
    QTest::newRow("above 100") << "100.01"
                               << "税率须在 0 到 100 之间" << -1;
    QTest::newRow("negative") << "-1"
                              << "税率须在 0 到 100 之间" << -1;
    QTest::newRow("two decimals") << "6.25"
                                  << "" << 625;
    QTest::newRow("with a percent sign") << "9 %"
                                         << "" << 900;
    QTest::newRow("zero") << "0"
                          << "" << 0;
}

void TestQuoteDialog::unusableRateRefused()
{
    QFETCH(QString, rate);
    QFETCH(QString, problem);
    QFETCH(int, accepted);

    QuoteDetailsDialog dialog(givenDetails(), {});
    dialog.open();
    auto *edit = child<QLineEdit>(dialog, "txtTaxRate");
    edit->setText(rate);
    pressOk(dialog);
    auto *shown = child<QLabel>(dialog, "lblProblem");
    if (accepted < 0) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!shown->isHidden());
        QCOMPARE(shown->text(), problem);
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.details().taxRate, accepted);
}

void TestQuoteDialog::numberThatCannotNameTheFileRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("numberNamesFile");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("slash, for a file") << "BJ2026/001" << true << false;
    QTest::newRow("colon, for a file") << "BJ:1" << true << false;
    QTest::newRow("slash, printed") << "BJ2026/001" << false << true;
    QTest::newRow("plain, for a file") << "BJ20260105-甲" << true << true;
}

void TestQuoteDialog::numberThatCannotNameTheFileRefused()
{
    QFETCH(QString, number);
    QFETCH(bool, numberNamesFile);
    QFETCH(bool, accepted);

    QuoteRequest request;
    request.numberNamesFile = numberNamesFile;
    QuoteDetailsDialog dialog(givenDetails(), request);
    dialog.open();
    child<QLineEdit>(dialog, "txtQuoteNumber")->setText(number);
    pressOk(dialog);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(child<QLabel>(dialog, "lblProblem")->isHidden(), accepted);
    if (!accepted)
        QVERIFY(child<QLabel>(dialog, "lblProblem")->text().contains(QStringLiteral("报价单号")));
}

void TestQuoteDialog::dayCountsItsQuotes()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    const QDate day(2026, 1, 5);
    QCOMPARE(QuoteSettings::nextNumber(settings, day), QStringLiteral("BJ20260105001"));
    QuoteSettings::countQuote(settings, day);
    QuoteSettings::countQuote(settings, day);
    QCOMPARE(QuoteSettings::nextNumber(settings, day), QStringLiteral("BJ20260105003"));
    // A new day counts from 1 again.
    const QDate next = day.addDays(1);
    QCOMPARE(QuoteSettings::nextNumber(settings, next), QStringLiteral("BJ20260106001"));
    QuoteSettings::countQuote(settings, next);
    QCOMPARE(QuoteSettings::nextNumber(settings, next), QStringLiteral("BJ20260106002"));
}

void TestQuoteDialog::customersRemembered()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    for (int i = 1; i <= QuoteSettings::RememberedCustomers + 2; ++i)
        QuoteSettings::rememberCustomer(
            settings, {QStringLiteral("客户%1").arg(i), QStringLiteral("联系人%1").arg(i), {}});
    QuoteSettings::rememberCustomer(settings, {QStringLiteral("客户5"), QStringLiteral("新"), "9"});
    QuoteSettings::rememberCustomer(settings, {QStringLiteral("  "), {}, {}});
    const QList<QuoteCustomer> customers = QuoteSettings::customers(settings);
    QCOMPARE(customers.size(), QuoteSettings::RememberedCustomers);
    // The last first, one of the same name moved up with its new contact; the oldest gone.
    QCOMPARE(customers[0].name, QStringLiteral("客户5"));
    QCOMPARE(customers[0].contact, QStringLiteral("新"));
    QCOMPARE(customers[0].phone, QStringLiteral("9"));
    QCOMPARE(customers[1].name, QStringLiteral("客户12"));
    QCOMPARE(customers.last().name, QStringLiteral("客户3"));
}

void TestQuoteDialog::choicesKept()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    QuoteDetails loaded;
    QuoteSettings::loadChoices(settings, loaded);
    QCOMPARE(loaded.taxMode, QuoteTax::Mode::None);
    QCOMPARE(loaded.taxRate, QuoteTax::defaultRate);
    QCOMPARE(loaded.subtotals, SubtotalGroups::Key::None);
    QuoteSettings::saveChoices(settings, givenDetails());
    QuoteSettings::loadChoices(settings, loaded);
    QCOMPARE(loaded.taxMode, QuoteTax::Mode::Exclusive);
    QCOMPARE(loaded.taxRate, 650);
    QCOMPARE(loaded.subtotals, SubtotalGroups::Key::Shape);
}

QTEST_MAIN(TestQuoteDialog)
#include "tst_quote_dialog.moc"
