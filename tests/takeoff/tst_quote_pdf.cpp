// The PDF quote read back by poppler: its text (pdftotext) holds every field, figure, header
// row and page number as the same characters that were painted, and its fonts (pdffonts) are
// embedded. The same painter on a QPrinter set to the quote's page gives the same quote; the
// painter keeps the page the device has.

#include "LineEvaluator.h"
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

private:
    QString writtenWorkedQuote();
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
                        F::Dimension2, F::Dimension3,   F::Spec};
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

QTEST_MAIN(TestQuotePdf)
#include "tst_quote_pdf.moc"
