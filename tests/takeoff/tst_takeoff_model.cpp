// The list's table model and its undo commands without a window: regional numbers in and out
// digit for digit, each user action one command, undo and redo restoring lines exactly, and
// 合计 kept in step with a sum over all lines after every step.

#include "CopiedCells.h"
#include "LineEvaluator.h"
#include "RegionalNumbers.h"
#include "TakeoffListEditor.h"
#include "TakeoffTableModel.h"
#include "TakeoffTesting.h"

#include <QItemSelection>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using tarvello::TakeoffField;
using tarvello::TakeoffList;
using tarvello::TakeoffTotals;

namespace {

QLocale localeNamed(const QString &name)
{
    return QLocale(name);
}

// 合计 as a fresh pass gives it: every line evaluated again from its text, so figures that did
// not follow their line (a move, an undo) show as a difference.
TakeoffTotals summed(const TakeoffList &list)
{
    TakeoffTotals totals;
    for (int row = 0; row < list.size(); ++row)
        totals.add(tarvello::LineEvaluator::evaluate(list.line(row)));
    return totals;
}

bool sameTotals(const TakeoffTotals &a, const TakeoffTotals &b)
{
    return a.pieces() == b.pieces() && a.totalWeight() == b.totalWeight() &&
           a.amount() == b.amount() && a.errorLines() == b.errorLines() &&
           a.validLines() == b.validLines();
}

// Single cells as a selection, as Ctrl+click picks them.
QItemSelection cellsAt(const QModelIndexList &cells)
{
    QItemSelection selection;
    for (const QModelIndex &cell : cells)
        selection.select(cell, cell);
    return selection;
}

QString units(tarvello::WideUnits value, int decimals)
{
    return QString::fromStdString(tarvello::DecimalText::format(value, decimals));
}

} // namespace

class TestTakeoffModel : public QObject
{
    Q_OBJECT

private slots:
    void regionalNumbers_data();
    void regionalNumbers();
    void groupedFigures_data();
    void groupedFigures();
    void editingKeepsTypedTextAndTotals();
    void emptyNewLineCountsForNothing();
    void pasteAddsLinesAndIgnoresFigures();
    void clearDeleteMoveAndUndo();
    void targetWeightShowsComputedLength();
    void shapeSaysWhatCellsMean();
    void totalsStayInStepThroughActions();

private:
    struct Fixture
    {
        explicit Fixture(const QLocale &locale = QLocale(QLocale::German, QLocale::Germany))
            : numbers(locale)
            , model(numbers, stack)
            , editor(model)
        {
        }
        void set(int row, TakeoffField field, const QString &text)
        {
            QVERIFY(model.setData(model.index(row, col(field)), text));
        }
        QString shown(int row, TakeoffField field) const
        {
            return model.index(row, col(field)).data().toString();
        }
        // One cell as a copy puts it on the clipboard.
        QString copied(int row, TakeoffField field) const
        {
            const QModelIndex cell = model.index(row, col(field));
            return CopiedCells::of(model.list(), numbers, QItemSelection(cell, cell)).text;
        }
        // 304 圆钢 Ø50, 6 m, 20 件, 25 元/kg, typed in German notation.
        void typeRoundBar(int row)
        {
            set(row, TakeoffField::Shape, QStringLiteral("圆钢"));
            set(row, TakeoffField::Grade, QStringLiteral("304"));
            set(row, TakeoffField::Dimension1, QStringLiteral("50"));
            set(row, TakeoffField::Length, QStringLiteral("6,0"));
            set(row, TakeoffField::Pieces, QStringLiteral("20"));
            set(row, TakeoffField::UnitPrice, QStringLiteral("25"));
        }
        RegionalNumbers numbers;
        QUndoStack stack;
        TakeoffTableModel model;
        TakeoffListEditor editor;
    };
};

void TestTakeoffModel::regionalNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("shown");

    QTest::newRow("de decimals kept") << "de_DE"
                                      << "6,50"
                                      << "6.50"
                                      << "6,50";
    QTest::newRow("de grouping accepted") << "de_DE"
                                          << "1.500,5"
                                          << "1500.5"
                                          << "1500,5";
    QTest::newRow("de negative") << "de_DE"
                                 << "-2,5"
                                 << "-2.5"
                                 << "-2,5";
    QTest::newRow("de blanks around") << "de_DE"
                                      << " 12,0 "
                                      << "12.0"
                                      << "12,0";
    QTest::newRow("en plain") << "en_US"
                              << "6.50"
                              << "6.50"
                              << "6.50";
    QTest::newRow("en grouping accepted") << "en_US"
                                          << "1,234.5"
                                          << "1234.5"
                                          << "1234.5";
    QTest::newRow("en comma decimal kept as typed") << "en_US"
                                                    << "6,50"
                                                    << "6,50"
                                                    << "6,50";
    QTest::newRow("fr space grouping") << "fr_FR"
                                       << "1 234,5"
                                       << "1234.5"
                                       << "1234,5";
    QTest::newRow("text kept") << "de_DE"
                               << "abc"
                               << "abc"
                               << "abc";
    QTest::newRow("exponent kept") << "en_US"
                                   << "1e3"
                                   << "1e3"
                                   << "1e3";
    QTest::newRow("misplaced group kept") << "en_US"
                                          << "12,34,5"
                                          << "12,34,5"
                                          << "12,34,5";
}

void TestTakeoffModel::regionalNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, canonical);
    QFETCH(QString, shown);
    const RegionalNumbers numbers(localeNamed(locale));
    QCOMPARE(numbers.toCanonical(typed), canonical);
    QCOMPARE(numbers.toRegional(canonical.toStdString()), shown);
}

void TestTakeoffModel::groupedFigures_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("shown");

    QTest::newRow("en") << "en_US"
                        << "1869.0000"
                        << "1,869.0000";
    QTest::newRow("de") << "de_DE"
                        << "46725.00"
                        << "46.725,00";
    QTest::newRow("india 3 then 2") << "en_IN"
                                    << "158600.0000"
                                    << "1,58,600.0000";
    QTest::newRow("spain no grouping at four digits") << "es_ES"
                                                      << "1586.0000"
                                                      << "1586,0000";
    QTest::newRow("below one") << "de_DE"
                               << "0.5000"
                               << "0,5000";
    QTest::newRow("india 3 then 2, long") << "en_IN"
                                          << "12345678901.50"
                                          << "12,34,56,78,901.50";
    QTest::newRow("spain five digits grouped") << "es_ES"
                                               << "15860.0000"
                                               << "15.860,0000";
    QTest::newRow("negative") << "de_DE"
                              << "-1234567.5"
                              << "-1.234.567,5";
    QTest::newRow("france narrow no-break space") << "fr_FR"
                                                  << "1234567.00"
                                                  << "1\u202F234\u202F567,00";
    QTest::newRow("no grouping in C") << "C"
                                      << "1234567.00"
                                      << "1234567.00";
    QTest::newRow("64 bits grouped") << "en_US"
                                     << "9223372036854775807"
                                     << "9,223,372,036,854,775,807";
    QTest::newRow("beyond 64 bits ungrouped") << "en_US"
                                              << "123456789012345678901234.0000"
                                              << "123456789012345678901234.0000";
}

void TestTakeoffModel::groupedFigures()
{
    QFETCH(QString, locale);
    QFETCH(QString, canonical);
    QFETCH(QString, shown);
    const RegionalNumbers numbers(localeNamed(locale));
    QCOMPARE(numbers.toRegionalGrouped(canonical.toStdString()), shown);
    // The UTF-8 path the find bar reads, appended after what is there.
    std::string appended = "x";
    numbers.appendRegionalGrouped(appended, canonical.toStdString());
    QCOMPARE(QString::fromStdString(appended), QStringLiteral("x") + shown);
}

void TestTakeoffModel::editingKeepsTypedTextAndTotals()
{
    Fixture f;
    QSignalSpy totalsChanged(&f.model, &TakeoffTableModel::totalsChanged);
    f.typeRoundBar(0);
    QCOMPARE(f.model.lineCount(), 1);
    QCOMPARE(f.stack.count(), 6);
    QCOMPARE(f.stack.text(3), QStringLiteral("编辑 长度(m)"));
    QVERIFY(totalsChanged.count() >= 6);
    // Stored canonical as typed, shown back in the user's notation.
    QCOMPARE(f.model.list().line(0).field(TakeoffField::Length), std::string_view("6.0"));
    QCOMPARE(f.shown(0, TakeoffField::Length), QStringLiteral("6,0"));
    QCOMPARE(f.model.index(0, col(TakeoffField::Length)).data(Qt::EditRole).toString(),
             QStringLiteral("6,0"));
    QCOMPARE(f.shown(0, TakeoffField::UnitWeight), QStringLiteral("15,5750"));
    QCOMPARE(f.shown(0, TakeoffField::PieceWeight), QStringLiteral("93,4500"));
    QCOMPARE(f.shown(0, TakeoffField::TotalWeight), QStringLiteral("1.869,0000"));
    QCOMPARE(f.shown(0, TakeoffField::Amount), QStringLiteral("46.725,00"));
    QCOMPARE(f.copied(0, TakeoffField::TotalWeight), QStringLiteral("1869,0000\n"));
    QCOMPARE(units(f.model.list().totals().totalWeight(), 4), QStringLiteral("1869.0000"));
    QCOMPARE(units(f.model.list().totals().amount(), 2), QStringLiteral("46725.00"));

    // The same text again is no change and no command.
    f.set(0, TakeoffField::Pieces, QStringLiteral("20"));
    QCOMPARE(f.stack.count(), 6);

    f.set(0, TakeoffField::Pieces, QStringLiteral("abc"));
    QCOMPARE(f.shown(0, TakeoffField::Pieces), QStringLiteral("abc"));
    QVERIFY(f.model.list().figures(0).isError());
    QVERIFY(f.shown(0, TakeoffField::TotalWeight).isEmpty());
    QVERIFY(f.model.index(0, col(TakeoffField::Pieces)).data(Qt::BackgroundRole).isValid());
    QVERIFY(
        !f.model.index(0, col(TakeoffField::Pieces)).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(!f.model.headerData(0, Qt::Vertical, Qt::DecorationRole).isNull());
    QCOMPARE(f.model.list().totals().errorLines(), 1);
    QCOMPARE(f.model.list().totals().totalWeight(), 0);

    f.stack.undo();
    QCOMPARE(f.shown(0, TakeoffField::Pieces), QStringLiteral("20"));
    QCOMPARE(f.model.list().totals().errorLines(), 0);
    QCOMPARE(units(f.model.list().totals().totalWeight(), 4), QStringLiteral("1869.0000"));
    f.stack.setIndex(0);
    QCOMPARE(f.model.lineCount(), 0);
    QCOMPARE(f.model.list().totals().totalWeight(), 0);
    f.stack.setIndex(6);
    QCOMPARE(f.model.lineCount(), 1);
    QCOMPARE(f.shown(0, TakeoffField::Amount), QStringLiteral("46.725,00"));
}

void TestTakeoffModel::emptyNewLineCountsForNothing()
{
    Fixture f;
    QCOMPARE(f.model.rowCount(), 1);
    QVERIFY(f.model.isNewLineRow(0));
    QCOMPARE(f.model.headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    // Nothing typed on the new-line row makes no line and no command.
    f.set(0, TakeoffField::Remark, QString());
    QCOMPARE(f.model.lineCount(), 0);
    QCOMPARE(f.stack.count(), 0);
    QVERIFY(!f.editor.clearCells(cellsAt({f.model.index(0, 0)})));
    QVERIFY(!f.editor.deleteLines({0}));
    QVERIFY(!(f.model.flags(f.model.index(0, col(TakeoffField::Amount))) & Qt::ItemIsEditable));
}

void TestTakeoffModel::pasteAddsLinesAndIgnoresFigures()
{
    Fixture f;
    const QList<QStringList> rows = {
        {"圆钢", "304",     "", "", "", "50", "",    "",    "6",   "20",
         "",     "1.025,5", "", "", "", "",   "999", "999", "999", "999"},
        {"钢板", "2205", "7,80", "", "", "1,5", "10", "", "2", "1"},
        {"圆钢", "304", "", "", "", "5O", "", "", "6", "1"},
    };
    QVERIFY(f.editor.pasteRows(0, 0, rows));
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QStringLiteral("粘贴"));
    QCOMPARE(f.model.lineCount(), 3);
    QCOMPARE(f.model.list().line(0).field(TakeoffField::UnitPrice), std::string_view("1025.5"));
    QCOMPARE(f.shown(0, TakeoffField::UnitWeight), QStringLiteral("15,5750"));
    QCOMPARE(f.shown(1, TakeoffField::TotalWeight), QStringLiteral("234,0000"));
    // A field that does not parse stays as pasted and its line shows the error.
    QCOMPARE(f.shown(2, TakeoffField::Dimension1), QStringLiteral("5O"));
    QVERIFY(f.model.list().figures(2).isError());
    QCOMPARE(f.model.list().totals().errorLines(), 1);
    QCOMPARE(units(f.model.list().totals().totalWeight(), 4), QStringLiteral("2103.0000"));

    // Pasting over existing lines and past the end at once, from the second column.
    QVERIFY(f.editor.pasteRows(2, col(TakeoffField::Dimension1), {{"50"}, {"60"}}));
    QCOMPARE(f.model.lineCount(), 4);
    QVERIFY(f.model.list().figures(2).isValid());
    QCOMPARE(f.model.list().line(3).field(TakeoffField::Dimension1), std::string_view("60"));
    QVERIFY(sameTotals(f.model.list().totals(), summed(f.model.list())));
    f.stack.undo();
    QCOMPARE(f.model.lineCount(), 3);
    QCOMPARE(f.shown(2, TakeoffField::Dimension1), QStringLiteral("5O"));
    f.stack.undo();
    QCOMPARE(f.model.lineCount(), 0);
    QCOMPARE(f.model.list().totals().errorLines(), 0);
}

void TestTakeoffModel::clearDeleteMoveAndUndo()
{
    Fixture f;
    QVERIFY(f.editor.pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "1", "", "", "", "", "", "a"},
         {"圆钢", "304", "", "", "", "60", "", "", "6", "1", "", "", "", "", "", "b"},
         {"圆钢", "304", "", "", "", "70", "", "", "6", "1", "", "", "", "", "", "c"},
         {"圆钢", "304", "", "", "", "80", "", "", "6", "1", "", "", "", "", "", "d"}}));
    const auto remarks = [&f] {
        QString text;
        for (int row = 0; row < f.model.lineCount(); ++row)
            text += f.shown(row, TakeoffField::Remark);
        return text;
    };
    const TakeoffTotals before = f.model.list().totals();

    QVERIFY(f.editor.clearCells(cellsAt({f.model.index(1, col(TakeoffField::Pieces)),
                                         f.model.index(1, col(TakeoffField::Remark)),
                                         f.model.index(2, col(TakeoffField::UnitWeight))})));
    QCOMPARE(f.stack.text(f.stack.index() - 1), QStringLiteral("清除"));
    QVERIFY(f.model.list().figures(1).isError());
    QVERIFY(f.model.list().figures(2).isValid());
    QCOMPARE(remarks(), QStringLiteral("acd"));
    f.stack.undo();
    QCOMPARE(remarks(), QStringLiteral("abcd"));
    QVERIFY(sameTotals(f.model.list().totals(), before));

    QVERIFY(f.editor.deleteLines({3, 0, 1, 4})); // the new-line row (4) is no line
    QCOMPARE(remarks(), QStringLiteral("c"));
    QCOMPARE(f.model.list().totals().validLines(), 1);
    f.stack.undo();
    QCOMPARE(remarks(), QStringLiteral("abcd"));
    QVERIFY(sameTotals(f.model.list().totals(), before));

    QVERIFY(f.editor.moveLines(0, 2, 2));
    QCOMPARE(remarks(), QStringLiteral("cdab"));
    QVERIFY(!f.editor.moveLines(2, 2, 3)); // past the end
    f.stack.undo();
    QCOMPARE(remarks(), QStringLiteral("abcd"));

    QVERIFY(f.editor.duplicateLines({1, 2}));
    QCOMPARE(remarks(), QStringLiteral("abcbcd"));
    QVERIFY(f.editor.insertBlankLines(0, 1));
    QCOMPARE(f.model.lineCount(), 7);
    QVERIFY(f.model.list().line(0).isBlank());
    QVERIFY(sameTotals(f.model.list().totals(), summed(f.model.list())));
    f.stack.undo();
    f.stack.undo();
    QCOMPARE(remarks(), QStringLiteral("abcd"));
    f.stack.redo();
    QCOMPARE(remarks(), QStringLiteral("abcbcd"));
}

void TestTakeoffModel::targetWeightShowsComputedLength()
{
    Fixture f;
    f.set(0, TakeoffField::Shape, QStringLiteral("圆钢"));
    f.set(0, TakeoffField::Grade, QStringLiteral("304"));
    f.set(0, TakeoffField::Dimension1, QStringLiteral("50"));
    f.set(0, TakeoffField::Pieces, QStringLiteral("2"));
    f.set(0, TakeoffField::TargetWeight, QStringLiteral("500"));
    const QModelIndex length = f.model.index(0, col(TakeoffField::Length));
    QCOMPARE(length.data().toString(), QStringLiteral("16,052"));
    QVERIFY(length.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(length.data(Qt::ToolTipRole).toString().contains(QStringLiteral("目标重量")));
    // What was typed is still nothing: editing starts empty, and a copy carries the length.
    QVERIFY(length.data(Qt::EditRole).toString().isEmpty());
    QCOMPARE(f.copied(0, TakeoffField::Length), QStringLiteral("16,052\n"));
    QCOMPARE(f.shown(0, TakeoffField::TotalWeight), QStringLiteral("500,0198"));
}

void TestTakeoffModel::shapeSaysWhatCellsMean()
{
    Fixture f;
    f.set(0, TakeoffField::Shape, QStringLiteral("钢板"));
    f.set(1, TakeoffField::Shape, QStringLiteral("槽钢"));
    f.set(2, TakeoffField::Shape, QStringLiteral("圆钢"));
    QCOMPARE(f.model.caption(0, col(TakeoffField::Dimension1)), QStringLiteral("宽度w(m)"));
    QCOMPARE(f.model.index(0, col(TakeoffField::Dimension2))
                 .data(TakeoffTableModel::PlaceholderRole)
                 .toString(),
             QStringLiteral("厚度d(mm)"));
    QVERIFY(f.model.index(0, col(TakeoffField::Dimension1))
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("宽度w(m)")));
    const QString header =
        f.model.headerData(col(TakeoffField::Dimension3), Qt::Horizontal, Qt::ToolTipRole)
            .toString();
    QVERIFY2(header.contains(QStringLiteral("槽钢：腿宽b(mm)")), qPrintable(header));
    QVERIFY(!header.contains(QStringLiteral("圆钢")));
    QCOMPARE(f.model.caption(1, col(TakeoffField::SectionClass)), QStringLiteral("槽钢型号类别"));
    QVERIFY(f.model.takesInput(1, col(TakeoffField::SectionClass)));
    QVERIFY(f.model.takesInput(1, col(TakeoffField::Dimension3)));
    QVERIFY(!f.model.takesInput(2, col(TakeoffField::SectionClass)));
    QVERIFY(!f.model.takesInput(2, col(TakeoffField::Dimension2)));
    QVERIFY(!f.model.takesInput(2, col(TakeoffField::UnitWeight)));
    // Something typed where the shape takes nothing is still reachable, to be put right.
    f.set(2, TakeoffField::Dimension2, QStringLiteral("5"));
    QVERIFY(f.model.takesInput(2, col(TakeoffField::Dimension2)));
}

void TestTakeoffModel::totalsStayInStepThroughActions()
{
    Fixture f(QLocale::c());
    QRandomGenerator random(20261222);
    const QStringList shapes = {"圆钢", "方钢", "钢板", "无缝钢管", "", "xx"};
    for (int step = 0; step < 300; ++step) {
        const int lines = f.model.lineCount();
        const int row = lines > 0 ? random.bounded(lines) : 0;
        switch (random.bounded(8)) {
        case 0:
        case 1:
            f.editor.pasteRows(
                random.bounded(lines + 1), 0,
                {{shapes[random.bounded(shapes.size())], "304", "", "",
                  QString::number(random.bounded(1, 120)), QString::number(random.bounded(0, 12)),
                  "", QString::number(random.bounded(1, 7)), QString::number(random.bounded(0, 30)),
                  "", QString::number(random.bounded(0, 40))}});
            break;
        case 2:
            f.model.setData(f.model.index(row, col(TakeoffField::Pieces)),
                            QString::number(random.bounded(0, 50)));
            break;
        case 3:
            f.editor.deleteLines({row});
            break;
        case 4:
            f.editor.moveLines(row, 1, random.bounded(std::max(lines, 1)));
            break;
        case 5:
            f.editor.clearCells(cellsAt({f.model.index(row, col(TakeoffField::Dimension1))}));
            break;
        case 6:
            f.stack.undo();
            break;
        default:
            f.stack.redo();
            break;
        }
        QVERIFY2(sameTotals(f.model.list().totals(), summed(f.model.list())),
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
    f.stack.setIndex(0);
    QCOMPARE(f.model.lineCount(), 0);
}

QTEST_MAIN(TestTakeoffModel)
#include "tst_takeoff_model.moc"
