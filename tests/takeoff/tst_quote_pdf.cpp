// The PDF quote read back by poppler: its text (pdftotext) holds every field, figure, header
// row and page number as the same characters that were painted, and its fonts (pdffonts) are
// embedded. The same painter on a QPrinter set to the quote's page gives the same quote; the
// painter keeps the page the device has.

#include "LineEvaluator.h"
#include "MixedOrder.h"
#include "PdfExport.h"
#include "QuotePainter.h"
#include "QuoteText.h"
#include "TakeoffList.h"
#include "WorkedLines.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvello;

namespace {

// The worked lines, a pipe, and what the quote leaves out: a bad line and a blank one.
TakeoffList quotedList()
{
    TakeoffList list = workedList();
    list.append(lineOf({{TakeoffField::Shape, "无缝钢管"},
                        {TakeoffField::Grade, "316L"},
                        {TakeoffField::Dimension1, "89"},
                        {TakeoffField::Dimension2, "4"},
                        {TakeoffField::Length, "6"},
                        {TakeoffField::Pieces, "10"}}));
    list.append(lineOf({{TakeoffField::Shape, "圆钢"}, {TakeoffField::Grade, "304"}}));
    list.append(TakeoffLine());
    return list;
}

QuoteDetails workedDetails()
{
    QuoteDetails details;
    details.customer = QStringLiteral("上海某某不锈钢有限公司");
    details.date = QStringLiteral("2026-12-22");
    details.note = QStringLiteral("价格含税，运费另计");
    details.seller.company = QStringLiteral("无锡示例金属材料有限公司");
    details.seller.contact = QStringLiteral("电话 0510-12345678");
    details.seller.validity = QStringLiteral("7 天");
    return details;
}

// The worked lines and the pipe with prices on all: 46725.00 + 234 × 33.33 = 7799.22 +
// 511.368 × 28.5 = 14573.988 → 14573.99; 金额 69098.21.
TakeoffList pricedList()
{
    TakeoffList list;
    list.append(workedRoundBar());
    TakeoffLine plate = workedPlate();
    plate.setField(TakeoffField::UnitPrice, "33.33");
    list.append(plate);
    list.append(workedTargetWeight());
    list.append(lineOf({{TakeoffField::Shape, "无缝钢管"},
                        {TakeoffField::Grade, "316L"},
                        {TakeoffField::Dimension1, "89"},
                        {TakeoffField::Dimension2, "4"},
                        {TakeoffField::Length, "6"},
                        {TakeoffField::Pieces, "10"},
                        {TakeoffField::UnitPrice, "28.5"}}));
    return list;
}

QuoteDetails headDetails()
{
    QuoteDetails details = workedDetails();
    details.number = QStringLiteral("BJ20261222003");
    details.customerContact = QStringLiteral("王经理");
    details.customerPhone = QStringLiteral("021-87654321");
    details.validity = QStringLiteral("15 天");
    details.delivery = QStringLiteral("款到 3 天");
    details.payment = QStringLiteral("款到发货");
    details.seller.bank = QStringLiteral("中国工商银行无锡分行");
    details.seller.account = QStringLiteral("1103 0200 0900 1234 567");
    details.seller.taxNumber = QStringLiteral("91320200MA1XXXXX0X");
    return details;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is missing or fails fails the test: its empty text must not pass for a page's.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << program << process.errorString() << process.readAllStandardError();
        QTest::qFail(qPrintable(program + QStringLiteral(" failed")), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The text of one page, or of all pages with page 0.
QString pdfText(const QString &path, int page = 0)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

int pdfPages(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The first page's size in points, as poppler reads it.
QSizeF pdfPageSize(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

} // namespace

class TestQuotePdf : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void detailsLeftOutWhenEmpty();
    void fontsEmbedded();
    void pagesRepeatHeaderAndNumbers();
    void printerGetsTheSameQuote();
    void pageIsA4Landscape();
    void paintKeepsTheDevicesPage();
    void sizeByTheEvaluatedShape_data();
    void sizeByTheEvaluatedShape();
    void unwritableFolderReported();
    void charactersOfOtherFacesReadBack_data();
    void charactersOfOtherFacesReadBack();
    void taxRowsAndCapitals_data();
    void taxRowsAndCapitals();
    void headFootAndStampSpace();
    void subtotalsAfterTheLines_data();
    void subtotalsAfterTheLines();
    void tooManyGroupsGiveANotice();
    void mixedOrderAsSent();

private:
    QString writtenWorkedQuote();
    QString writtenText(const QString &name, const TakeoffList &list, const QuoteDetails &details);
    QTemporaryDir m_dir;
};

QString TestQuotePdf::writtenWorkedQuote()
{
    const QString path = m_dir.filePath(QStringLiteral("worked.pdf"));
    std::string error;
    if (!PdfExport::write(path.toStdString(), quotedList(), workedDetails(), error))
        qWarning() << "export failed:" << error.c_str();
    return path;
}

void TestQuotePdf::text_data()
{
    QTest::addColumn<QString>("expected");
    const char *expected[] = {
        "报价单", "客户：上海某某不锈钢有限公司", "日期：2026-12-22", "备注：价格含税，运费另计",
        "无锡示例金属材料有限公司", "电话0510-12345678", "报价有效期：7天",
        // the header row; 截面 and 页 are among the characters some fonts map wrongly
        "序号", "截面", "牌号", "规格(mm)", "长度(m)", "件数", "单重(kg/m)", "单件重(kg)",
        "总重(kg)", "金额(元)", "备注",
        // the worked lines
        "15.5750", "93.4500", "1,869.0000", "46,725.00", "急件，周五前发货", "2205(7.80g/cm³)",
        "10×1500", "117.0000", "234.0000", "16.052", "250.0099", "500.0198", "无缝钢管", "316L",
        "Φ89×4",
        // 合计 and its summary: 1869.0000 + 234.0000 + 500.0198 + the pipe's 511.3680 kg
        "合计（4行）", "3,114.3878kg", "3.114t", "46,725.00元", "第1页，共1页"};
    for (const char *text : expected)
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestQuotePdf::text()
{
    QFETCH(QString, expected);
    static const QString text = withoutSpaces(pdfText(writtenWorkedQuote()));
    QVERIFY2(text.contains(expected), qPrintable(text));
}

void TestQuotePdf::detailsLeftOutWhenEmpty()
{
    const QString path = m_dir.filePath(QStringLiteral("plain.pdf"));
    std::string error;
    QVERIFY2(PdfExport::write(path.toStdString(), quotedList(), QuoteDetails(), error),
             error.c_str());
    const QString text = withoutSpaces(pdfText(path));
    QVERIFY(text.contains(QStringLiteral("报价单")));
    QVERIFY(!text.contains(QStringLiteral("客户：")));
    QVERIFY(!text.contains(QStringLiteral("报价有效期")));
    // The bad third-from-last line is left out: four lines, numbered 1 to 4.
    QVERIFY(text.contains(QStringLiteral("合计（4行）")));
}

void TestQuotePdf::fontsEmbedded()
{
    const QString fonts = run(QStringLiteral("pdffonts"), {writtenWorkedQuote()});
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        // name type encoding emb sub uni object-id
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7, qPrintable(line));
        QCOMPARE(columns[columns.size() - 5], QStringLiteral("yes")); // emb
        QCOMPARE(columns[columns.size() - 3], QStringLiteral("yes")); // uni: a ToUnicode map
        QVERIFY2(!line.contains(QStringLiteral("Noto")), qPrintable(line));
    }
}

void TestQuotePdf::pagesRepeatHeaderAndNumbers()
{
    TakeoffList list;
    for (int i = 0; i < 150; ++i)
        list.append(workedRoundBar());
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    std::string error;
    QVERIFY2(PdfExport::write(path.toStdString(), list, workedDetails(), error), error.c_str());
    const int pages = pdfPages(path);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    for (int page = 1; page <= pages; ++page) {
        const QString text = withoutSpaces(pdfText(path, page));
        QVERIFY2(text.contains(QStringLiteral("单件重(kg)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("第%1页，共%2页").arg(page).arg(pages)));
        QCOMPARE(text.contains(QStringLiteral("客户：")), page == 1);
        QCOMPARE(text.contains(QStringLiteral("合计（150行）")), page == pages);
    }
    // 150 × 1869.0000 kg and 150 × 46725.00 元
    const QString last = withoutSpaces(pdfText(path, pages));
    QVERIFY(last.contains(QStringLiteral("280,350.0000kg")));
    QVERIFY(last.contains(QStringLiteral("7,008,750.00元")));
}

void TestQuotePdf::printerGetsTheSameQuote()
{
    const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(QuotePainter::pageLayout());
        QVERIFY(QuotePainter::paint(printer, quotedList(), workedDetails()));
    }
    const QString written = writtenWorkedQuote();
    const QString printedText = withoutSpaces(pdfText(path));
    QVERIFY(printedText.contains(QStringLiteral("报价单")));
    QCOMPARE(printedText, withoutSpaces(pdfText(written)));
    QCOMPARE(pdfPages(path), pdfPages(written));
    QCOMPARE(pdfPageSize(path), pdfPageSize(written));
}

void TestQuotePdf::pageIsA4Landscape()
{
    const QSizeF size = pdfPageSize(writtenWorkedQuote());
    // A4 is 210 × 297 mm, 595.28 × 841.89 pt; landscape lies on its long side.
    QCOMPARE(qRound(size.width()), 842);
    QCOMPARE(qRound(size.height()), 595);
}

// The window's print preview hands its printer to the painter: what the device is set to
// is what the quote is painted on, never changed behind the preview's back.
void TestQuotePdf::paintKeepsTheDevicesPage()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                               QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setPageLayout(portrait);
    QVERIFY(QuotePainter::paint(writer, quotedList(), workedDetails()));
    QVERIFY(writer.pageLayout().isEquivalentTo(portrait));
    QVERIFY(QuotePainter::pageLayout().isEquivalentTo(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                    QPageLayout::Millimeter)));
}

// 截面|型号类别|尺寸1|尺寸2|尺寸3|规格 of a 304 line 2 m long, one piece.
void TestQuotePdf::sizeByTheEvaluatedShape_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plate") << "钢板||1.5|10|"
                           << "10×1500";
    QTest::newRow("plate typed with blanks") << " 钢板 ||1.5|10|"
                                             << "10×1500";
    QTest::newRow("pipe") << "无缝钢管||89|4|"
                          << "Φ89×4";
    QTest::newRow("round bar") << "圆钢||50||"
                               << "Φ50";
    QTest::newRow("square tube") << "方管/矩形管||40|2|40"
                                 << "40×40×2";
    QTest::newRow("unequal angle") << "不等边角钢||75|6|50"
                                   << "75×50×6";
    QTest::newRow("channel of class a") << "\t槽钢|a|100|5.3|48"
                                        << "100×48×5.3 a";
    QTest::newRow("channel of the general class") << "槽钢|一般型号|100|5.3|48"
                                                  << "100×48×5.3";
    QTest::newRow("plate by its 规格 alone") << "钢板|||||3.0*1219"
                                             << "3×1219";
    QTest::newRow("pipe by its 规格, no 截面") << "|||||φ57*3.5"
                                               << "Φ57×3.5";
    QTest::newRow("I-beam by its designation") << "工字钢|||||工20a"
                                               << "200×100×7 a";
}

void TestQuotePdf::sizeByTheEvaluatedShape()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    using F = TakeoffField;
    const QStringList texts = typed.split(QLatin1Char('|'));
    const F fields[] = {F::Shape,      F::SectionClass, F::Dimension1,
                        F::Dimension2, F::Dimension3,   F::SizeText};
    TakeoffLine line = lineOf({{F::Grade, "304"}, {F::Length, "2"}, {F::Pieces, "1"}});
    for (int i = 0; i < texts.size(); ++i)
        line.setField(fields[i], texts[i].toStdString());
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), figures.reason().c_str());
    QCOMPARE(QuoteText::size(line, figures), expected);
}

void TestQuotePdf::unwritableFolderReported()
{
    const QString path = m_dir.filePath(QStringLiteral("missing-folder/quote.pdf"));
    std::string error;
    QVERIFY(!PdfExport::write(path.toStdString(), quotedList(), workedDetails(), error));
    QVERIFY(!error.empty());
    QVERIFY(!QFile::exists(path));
}

QString TestQuotePdf::writtenText(const QString &name, const TakeoffList &list,
                                  const QuoteDetails &details)
{
    const QString path = m_dir.filePath(name);
    std::string error;
    if (!PdfExport::write(path.toStdString(), list, details, error))
        qWarning() << "export failed:" << error.c_str();
    return withoutSpaces(pdfText(path));
}

// A 备注 with characters the quote's face lacks: they come from a face that has them (another
// of the quote's families, or the system's), the rest of the text around them as well, and the
// page still reads back as written.
void TestQuotePdf::charactersOfOtherFacesReadBack_data()
{
    QTest::addColumn<QString>("remark");
    QTest::newRow("another of the families") << QStringLiteral("材质证明™");
    QTest::newRow("a face of the system") << QStringLiteral("已验✓");
}

void TestQuotePdf::charactersOfOtherFacesReadBack()
{
    QFETCH(QString, remark);
    TakeoffLine line = workedRoundBar();
    line.setField(TakeoffField::Remark, remark.toStdString());
    TakeoffList list;
    list.append(line);
    const QString text = writtenText(QStringLiteral("faces.pdf"), list, workedDetails());
    QVERIFY2(text.contains(remark), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1,869.0000")), qPrintable(text));
}

void TestQuotePdf::taxRowsAndCapitals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");

    using Mode = QuoteTax::Mode;
    // 含税 13 %: 69098.21 ÷ 1.13 = 61148.858… → 61148.86; 税额 69098.21 − 61148.86 = 7949.35; the
    // amount due is 69098.21.
    QTest::newRow("inclusive 13 %")
        << int(Mode::Inclusive) << 1300
        << QStringList{"金额69,098.21元",
                       "不含税金额61,148.86元",
                       "税额（13%）7,949.35元",
                       "价税合计69,098.21元",
                       "合计金额（大写）：人民币陆万玖仟零玖拾捌元贰角壹分",
                       "价格含税（税率13%）"}
        << QStringList{};
    // 不含税 13 %: 69098.21 × 0.13 = 8982.7673 → 8982.77; 78080.98 due.
    QTest::newRow("exclusive 13 %")
        << int(Mode::Exclusive) << 1300
        << QStringList{"金额69,098.21元", "税额（13%）8,982.77元", "价税合计78,080.98元",
                       "合计金额（大写）：人民币柒万捌仟零捌拾元玖角捌分"}
        << QStringList{"不含税金额", "人民币陆万玖仟"};
    // 不含税 6.5 %: 69098.21 × 0.065 = 4491.38365 → 4491.38; 73589.59 due.
    QTest::newRow("exclusive 6.5 %")
        << int(Mode::Exclusive) << 650
        << QStringList{"税额（6.5%）4,491.38元", "价税合计73,589.59元",
                       "合计金额（大写）：人民币柒万叁仟伍佰捌拾玖元伍角玖分"}
        << QStringList{"不含税金额"};
    // 不计税: only 合计, and its capitals.
    QTest::newRow("no tax") << int(Mode::None) << 1300
                            << QStringList{"金额69,098.21元",
                                           "合计金额（大写）：人民币陆万玖仟零玖拾捌元贰角壹分"}
                            << QStringList{"税额", "价税合计", "不含税金额", "（税率"};
}

void TestQuotePdf::taxRowsAndCapitals()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);

    QuoteDetails details = workedDetails();
    details.taxMode = static_cast<QuoteTax::Mode>(mode);
    details.taxRate = rate;
    const QString text = writtenText(QStringLiteral("tax.pdf"), pricedList(), details);
    for (const QString &expected : shown)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    for (const QString &unexpected : notShown)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
}

void TestQuotePdf::headFootAndStampSpace()
{
    const QString text = writtenText(QStringLiteral("head.pdf"), pricedList(), headDetails());
    const char *expected[] = {"报价单号：BJ20261222003", "客户：上海某某不锈钢有限公司",
                              "联系人：王经理", "电话：021-87654321", "日期：2026-12-22",
                              // the quote's own 有效期 in place of the seller's
                              "报价有效期：15天", "交货期：款到3天", "付款方式：款到发货",
                              "备注：价格含税，运费另计", "开户行：中国工商银行无锡分行",
                              "账号：1103020009001234567", "税号：91320200MA1XXXXX0X",
                              "报价方（盖章）", "客户确认（签字/盖章）", "第1页，共1页"};
    for (const char *part : expected)
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(!text.contains(QStringLiteral("7天")));
    // The lines, then 合计, 大写 and the stamp space, in that order.
    const qsizetype lastLine = text.indexOf(QStringLiteral("Φ89×4"));
    const qsizetype totals = text.indexOf(QStringLiteral("合计（4行）"));
    const qsizetype capitals = text.indexOf(QStringLiteral("合计金额（大写）"));
    const qsizetype stamp = text.indexOf(QStringLiteral("报价方（盖章）"));
    QVERIFY(lastLine >= 0);
    QVERIFY2(lastLine < totals && totals < capitals && capitals < stamp, qPrintable(text));
}

void TestQuotePdf::subtotalsAfterTheLines_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("rows");

    using Key = SubtotalGroups::Key;
    // 304: the bar's 20 and the target line's 2 pieces, 1869 + 500.0198 kg, 46725.00 元.
    QTest::newRow("by grade") << int(Key::Grade)
                              << QStringList{"304222,369.01982.36946,725.00",
                                             "22051234.00000.2347,799.22",
                                             "316L10511.36800.51114,573.99"};
    QTest::newRow("by shape") << int(Key::Shape)
                              << QStringList{"圆钢222,369.01982.36946,725.00",
                                             "钢板1234.00000.2347,799.22",
                                             "无缝钢管10511.36800.51114,573.99"};
    QTest::newRow("by grade and shape")
        << int(Key::GradeAndShape)
        << QStringList{"304圆钢222,369.01982.36946,725.00", "2205钢板1234.00000.2347,799.22"};
}

void TestQuotePdf::subtotalsAfterTheLines()
{
    QFETCH(int, key);
    QFETCH(QStringList, rows);

    QuoteDetails details = workedDetails();
    details.subtotals = static_cast<SubtotalGroups::Key>(key);
    const QString text = writtenText(QStringLiteral("groups.pdf"), pricedList(), details);
    // The 汇总 table's header row ends with its figures' headings.
    const qsizetype heading = text.indexOf(QStringLiteral("件数重量(kg)重量(t)金额(元)"));
    QVERIFY2(heading >= 0, qPrintable(text));
    QVERIFY(heading > text.indexOf(QStringLiteral("合计金额（大写）")));
    for (const QString &row : rows)
        QVERIFY2(text.indexOf(row, heading) > heading, qPrintable(row + " in " + text));
    // None without subtotals.
    QVERIFY(!writtenText(QStringLiteral("plain.pdf"), pricedList(), workedDetails())
                 .contains(QStringLiteral("重量(t)")));
}

void TestQuotePdf::tooManyGroupsGiveANotice()
{
    TakeoffList list;
    for (std::size_t i = 0; i <= SubtotalGroups::maximumGroups; ++i) {
        TakeoffLine line = workedRoundBar();
        line.setField(TakeoffField::Grade, "G" + std::to_string(i));
        line.setField(TakeoffField::Density, "7.9");
        list.append(line);
    }
    QuoteDetails details = workedDetails();
    details.subtotals = SubtotalGroups::Key::Grade;
    const QString text = writtenText(QStringLiteral("many.pdf"), list, details);
    QVERIFY(text.contains(QStringLiteral("汇总超过1000组，不列汇总")));
    QVERIFY(!text.contains(QStringLiteral("重量(t)")));
}

// The order of MixedOrder.h, 含税 13 %, as the customer gets it: the charge after the goods,
// the units and finishes beside the lines, the weighed weights, tax and 大写 worked by hand.
void TestQuotePdf::mixedOrderAsSent()
{
    QuoteDetails details = headDetails();
    details.taxMode = QuoteTax::Mode::Inclusive;
    const QString text = writtenText(QStringLiteral("mixed.pdf"), mixedOrder(), details);
    const char *expected[] = {
        "元/吨", "元/张", "元/米", "酸洗", "2B", "31,592.40", "9,500.00", "5,130.00", "100.00",
        "1,880.5000", "合计（4行）",
        // 总重 1869 + 234 + 511.368; 计价 with the bar's weighed 1880.5; (1880.5 − 1869) ÷ 1869
        "理论重量2,614.3680kg（2.614t）", "过磅重量1,880.5000kg", "计价重量2,625.8680kg",
        "磅差+0.62%",
        // 46322.40 ÷ 1.13 = 40993.2743… → 40993.27; 税额 5329.13
        "金额46,322.40元", "不含税金额40,993.27元", "税额（13%）5,329.13元", "价税合计46,322.40元",
        "合计金额（大写）：人民币肆万陆仟叁佰贰拾贰元肆角"};
    for (const char *part : expected)
        QVERIFY2(text.contains(QString::fromUtf8(part)),
                 qPrintable(QString::fromUtf8(part) + " in " + text));
    // Typed second, the cutting charge comes after the last of the goods, numbered 4.
    const qsizetype pipe = text.indexOf(QStringLiteral("Φ89×4"));
    const qsizetype charge = text.indexOf(QStringLiteral("切割费"));
    QVERIFY(pipe >= 0);
    QVERIFY2(pipe < charge && charge < text.indexOf(QStringLiteral("合计（4行）")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("4切割费")));
}

QTEST_MAIN(TestQuotePdf)
#include "tst_quote_pdf.moc"
