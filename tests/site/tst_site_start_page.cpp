// The start page's figures come from the weight engine: the quick table of round bars, the
// grade-group factors and densities and the constants of the formulas must all agree with it.
#include "SitePage.h"

#include "GradeList.h"
#include "NumberFormat.h"
#include "WeightEngine.h"

#include <QTest>

#include <array>
#include <string>

using tarvello::WeightEngine;

namespace {

struct GradeGroup
{
    int first;
    int last;
};

// The grade-factor groups by index in the grade list, one per figure column of the quick table.
constexpr std::array<GradeGroup, 3> groupColumns{{{0, 5}, {6, 10}, {11, 13}}};

double unitWeight(int shape, double first, double second, double third, const char *sectionClass,
                  int grade = 0)
{
    return WeightEngine::UnitWeight(shape, first, second, third, sectionClass, grade);
}

QString shown(double value)
{
    return QString::fromStdString(tarvello::NumberFormat().format(value));
}

int gradeIndex(const QString &text)
{
    const auto &texts = tarvello::GradeList::texts();
    for (int i = 0; i < tarvello::GradeList::Count; ++i) {
        if (text == QString::fromUtf8(texts[i].data(), qsizetype(texts[i].size())))
            return i;
    }
    return -1;
}

// A constant as the page writes it: the shortest decimal of six significant digits.
QString constant(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

class TestSiteStartPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quickTableCoversCommonDiameters();
    void quickTableMatchesEngine_data();
    void quickTableMatchesEngine();
    void gradeGroupsCoverGradeList();
    void gradeGroupsMatchEngine_data();
    void gradeGroupsMatchEngine();
    void formulaConstantsMatchEngine_data();
    void formulaConstantsMatchEngine();

private:
    QList<QStringList> groupRows() const;
    QStringList formulaRow(const QString &shapeText) const;

    SitePage m_page;
    QList<QStringList> m_quickRows;
};

void TestSiteStartPage::initTestCase()
{
    m_page = SitePage::load(QStringLiteral("index.htm"));
    QVERIFY2(m_page.exists(), "site/qzr/index.htm is missing");
    m_quickRows = SitePage::rows(m_page.between(QStringLiteral("<!-- BEGIN round-bar-rows"),
                                                QStringLiteral("<!-- END round-bar-rows -->")));
}

void TestSiteStartPage::quickTableCoversCommonDiameters()
{
    QStringList diameters;
    for (const QStringList &cells : std::as_const(m_quickRows)) {
        QCOMPARE(cells.size(), 1 + qsizetype(groupColumns.size()));
        diameters << cells.first();
    }
    for (const char *d :
         {"6", "8", "10", "12", "16", "20", "25", "30", "40", "50", "60", "80", "100"})
        QVERIFY2(diameters.contains(QLatin1String(d)), d);
}

void TestSiteStartPage::quickTableMatchesEngine_data()
{
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("figure");
    const auto &texts = tarvello::GradeList::texts();
    for (const QStringList &cells : std::as_const(m_quickRows)) {
        for (std::size_t column = 0; column < groupColumns.size(); ++column) {
            if (qsizetype(column) + 1 >= cells.size())
                break;
            for (int grade = groupColumns[column].first; grade <= groupColumns[column].last;
                 ++grade) {
                const std::string tag = "d" + cells.first().toStdString() + " " +
                                        std::string(texts[std::size_t(grade)]);
                QTest::newRow(tag.c_str()) << cells.first() << grade << cells.at(column + 1);
            }
        }
    }
}

void TestSiteStartPage::quickTableMatchesEngine()
{
    QFETCH(QString, diameter);
    QFETCH(int, grade);
    QFETCH(QString, figure);
    bool ok = false;
    const double d = diameter.toDouble(&ok);
    QVERIFY(ok);
    QCOMPARE(figure, shown(unitWeight(tarvello::RoundBar, d, 0, 0, "", grade)));
}

QList<QStringList> TestSiteStartPage::groupRows() const
{
    QList<QStringList> result;
    for (const QStringList &cells : SitePage::rows(m_page.text())) {
        if (cells.size() == 4 && cells.first().endsWith(QStringLiteral(" 组")))
            result << cells;
    }
    return result;
}

void TestSiteStartPage::gradeGroupsCoverGradeList()
{
    const QList<QStringList> rows = groupRows();
    QCOMPARE(rows.size(), qsizetype(groupColumns.size()));
    QList<int> listed;
    for (const QStringList &cells : rows) {
        for (const QString &text : cells.at(1).split(QStringLiteral("、"))) {
            const int index = gradeIndex(text.trimmed());
            QVERIFY2(index >= 0, qPrintable(text));
            QVERIFY2(!listed.contains(index), qPrintable(text));
            listed << index;
        }
    }
    QCOMPARE(listed.size(), qsizetype(tarvello::GradeList::Count));
}

void TestSiteStartPage::gradeGroupsMatchEngine_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("density");
    for (const QStringList &cells : groupRows()) {
        for (const QString &text : cells.at(1).split(QStringLiteral("、"))) {
            const QString grade = text.trimmed();
            QTest::newRow(qPrintable(grade)) << grade << cells.at(2) << cells.at(3);
        }
    }
}

void TestSiteStartPage::gradeGroupsMatchEngine()
{
    QFETCH(QString, grade);
    QFETCH(QString, factor);
    QFETCH(QString, density);
    const int index = gradeIndex(grade);
    QVERIFY(index >= 0);
    // A square bar of 1 mm side: kg/m per mm² of section, so a thousandth of the density.
    const double perSquareMillimetre = unitWeight(tarvello::SquareBar, 1, 0, 0, "", index);
    const double base = unitWeight(tarvello::SquareBar, 1, 0, 0, "", 0);
    QCOMPARE(factor, constant(perSquareMillimetre / base));
    QCOMPARE(density, QString::number(perSquareMillimetre * 1000, 'f', 2));
}

QStringList TestSiteStartPage::formulaRow(const QString &shapeText) const
{
    for (const QStringList &cells : SitePage::rows(m_page.text())) {
        if (cells.size() == 2 && cells.first() == shapeText)
            return cells;
    }
    return {};
}

void TestSiteStartPage::formulaConstantsMatchEngine_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("constants");
    using namespace tarvello;
    const double squareCoefficient = unitWeight(SquareBar, 1, 0, 0, "");
    const auto coefficients = [&](int shape) {
        // k from the engine: with h = 0, d = 1 and b = 2 the weight is k × the base coefficient.
        QStringList result{constant(unitWeight(shape, 1, 1, 1, "a"))};
        for (const char *sectionClass : {"a", "b", "c"})
            result << constant(unitWeight(shape, 0, 1, 2, sectionClass) / squareCoefficient);
        result << constant(unitWeight(shape, 0, 1, 2, "一般型号") / squareCoefficient);
        return result;
    };
    QTest::newRow("round") << "圆钢" << QStringList{constant(unitWeight(RoundBar, 1, 0, 0, ""))};
    QTest::newRow("square") << "方钢" << QStringList{constant(squareCoefficient)};
    QTest::newRow("hexagon") << "六角钢"
                             << QStringList{constant(unitWeight(HexagonBar, 1, 0, 0, ""))};
    QTest::newRow("octagon") << "八角钢"
                             << QStringList{constant(unitWeight(OctagonBar, 1, 0, 0, ""))};
    QTest::newRow("flat") << "扁钢" << QStringList{constant(unitWeight(FlatBar, 1, 1, 0, ""))};
    QTest::newRow("equal angle") << "等边角钢"
                                 << QStringList{constant(unitWeight(EqualAngle, 1, 1, 0, ""))};
    QTest::newRow("unequal angle")
        << "不等边角钢" << QStringList{constant(unitWeight(UnequalAngle, 1, 1, 1, ""))};
    // (D − d) × c × d with D = 2, d = 1 is c itself.
    QTest::newRow("pipe") << "无缝钢管"
                          << QStringList{constant(unitWeight(SeamlessPipe, 2, 1, 0, ""))};
    QTest::newRow("channel") << "槽钢" << coefficients(Channel);
    QTest::newRow("i-beam") << "工字钢" << coefficients(IBeam);
    QTest::newRow("plate") << "钢板" << QStringList{constant(unitWeight(Plate, 1, 1, 0, ""))};
    // (2a + 2b − 4d) × c × d with a = b = 2, d = 1 is 4c.
    QTest::newRow("tube") << "方管/矩形管"
                          << QStringList{constant(unitWeight(RectangularTube, 2, 1, 2, "") / 4)};
}

void TestSiteStartPage::formulaConstantsMatchEngine()
{
    QFETCH(QString, shape);
    QFETCH(QStringList, constants);
    const QStringList cells = formulaRow(shape);
    QCOMPARE(cells.size(), 2);
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
    QStringList onPage;
    for (const auto &match : number.globalMatch(cells.at(1)))
        onPage << match.captured();
    for (const QString &value : std::as_const(constants))
        QVERIFY2(onPage.contains(value),
                 qPrintable(value + QStringLiteral(" not in ") + cells.at(1)));
}

QTEST_GUILESS_MAIN(TestSiteStartPage)
#include "tst_site_start_page.moc"
