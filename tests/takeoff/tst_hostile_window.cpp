// Hostile lists and files in the list window (offscreen, prompts recorded): formula texts copied
// behind an apostrophe and pasted back as typed, read-only targets refused for saves and exports,
// a quote too long for a quote, recovery copies and settings for their owner's eyes only, a
// damaged recovery copy kept with its readable lines offered, and a list as wide as a
// spreadsheet.

#include "DamagedRecoveryCopy.h"
#include "PrivateSettingsFile.h"
#include "RecordingPrompts.h"
#include "TakeoffTableView.h"
#include "TakeoffTesting.h"
#include "TakeoffWindow.h"
#include "TestControls.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

const QStringList GoodLine{"圆钢", "304", "", "", "50", "", "", "6", "20"};

// Answers the yes/no questions in turn, then as confirmAnswer says.
class ScriptedPrompts : public RecordingPrompts
{
public:
    QList<bool> answers;

    bool confirm(QWidget *owner, const QString &text, const QString &yes,
                 const QString &no) override
    {
        const bool answer = RecordingPrompts::confirm(owner, text, yes, no);
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
};

} // namespace

class TestHostileWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiedFormulasGuardedAndPastedBack_data();
    void copiedFormulasGuardedAndPastedBack();
    void readOnlyTargetsRefused_data();
    void readOnlyTargetsRefused();
    void quoteRefusedAboveItsLimit();
    void recoveryCopiesPrivate();
    void damagedRecoveryCopyKeptAndLinesOffered_data();
    void damagedRecoveryCopyKeptAndLinesOffered();
    void listAsWideAsASpreadsheetOpens();
    void settingsFilePrivate();

private:
    std::unique_ptr<TakeoffWindow> makeWindow();
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void trigger(const char *action) { child<QAction>(*m_window, action)->trigger(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedPrompts m_prompts;
    std::unique_ptr<TakeoffWindow> m_window;
};

std::unique_ptr<TakeoffWindow> TestHostileWindow::makeWindow()
{
    auto window = std::make_unique<TakeoffWindow>(m_prompts, *m_settings, path("recovery"),
                                                  QLocale(QLocale::German, QLocale::Germany));
    window->setRecoveryDelay(20);
    return window;
}

void TestHostileWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path("settings.ini"), QSettings::IniFormat);
    m_prompts = ScriptedPrompts();
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestHostileWindow::cleanup()
{
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestHostileWindow::copiedFormulasGuardedAndPastedBack_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copied");
    QTest::newRow("formula") << col(TakeoffField::Remark) << "=1+1"
                             << "'=1+1";
    QTest::newRow("apostrophe") << col(TakeoffField::Remark) << "'abc"
                                << "''abc";
    QTest::newRow("plain") << col(TakeoffField::Remark) << "a=b"
                           << "a=b";
    QTest::newRow("dimension as a formula") << col(TakeoffField::Dimension1) << "-5+1"
                                            << "'-5+1";
    QTest::newRow("negative dimension, regional") << col(TakeoffField::Dimension1) << "-2,5"
                                                  << "-2,5";
}

// A copy guards what a spreadsheet would run, numbers in the regional notation untouched; a
// paste of the copy gives back what was typed.
void TestHostileWindow::copiedFormulasGuardedAndPastedBack()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, copied);
    TakeoffTableModel &model = m_window->model();
    QVERIFY(m_window->editor().pasteRows(0, 0, {GoodLine}));
    QVERIFY(model.setData(model.index(0, column), typed));
    m_window->table().setCurrentIndex(model.index(0, column));
    trigger("actCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), copied + u'\n');

    m_window->table().setCurrentIndex(model.index(1, column));
    trigger("actPaste");
    QCOMPARE(model.index(1, column).data(Qt::EditRole).toString(), typed);
}

void TestHostileWindow::readOnlyTargetsRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::newRow("save as") << "actSaveAs"
                             << "清单.csv";
    QTest::newRow("excel") << "actExportExcel"
                           << "清单.xlsx";
    QTest::newRow("pdf") << "actExportPdf"
                         << "清单.pdf";
}

// A file its owner made read-only stays as it is, whatever the folder allows; the message names
// the file and says why, in Chinese only.
void TestHostileWindow::readOnlyTargetsRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    const QString target = path(name);
    writeFile(target, "kept");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(m_window->editor().pasteRows(0, 0, {GoodLine}));
    m_prompts.fileName = target;
    trigger(action.toLatin1().constData());

    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(QStringLiteral("文件是只读的：") + target),
             qPrintable(m_prompts.messages.first()));
    QVERIFY(!m_prompts.messages.first().contains(QStringLiteral("[ERROR]")));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
             QStringList());
}

// Above 50,000 lines 导出 PDF and 打印 say to export a workbook, before asking anything.
void TestHostileWindow::quoteRefusedAboveItsLimit()
{
    tarvello::TakeoffList list;
    tarvello::TakeoffLine line;
    line.setField(TakeoffField::Shape, "圆钢");
    line.setField(TakeoffField::Grade, "304");
    line.setField(TakeoffField::Dimension1, "50");
    line.setField(TakeoffField::Length, "6");
    line.setField(TakeoffField::Pieces, "1");
    for (int i = 0; i < 50001; ++i)
        list.append(line);
    m_window->model().resetList(std::move(list));
    m_prompts.fileName = path("报价单.pdf");
    trigger("actExportPdf");
    trigger("actPrint");
    QCOMPARE(m_prompts.messages.size(), 2);
    for (const QString &message : m_prompts.messages)
        QVERIFY2(message.contains(QStringLiteral("报价单最多 50000 行")) &&
                     message.contains(QStringLiteral(".xlsx")),
                 qPrintable(message));
    QCOMPARE(m_prompts.fileDialogs, QStringList());
    QCOMPARE(m_prompts.previews, 0);
    QVERIFY(!QFile::exists(path("报价单.pdf")));
}

// Under umask 022 the copy, its .source and .lock are 0600 and their folder 0700.
void TestHostileWindow::recoveryCopiesPrivate()
{
    const mode_t before = ::umask(022);
    QVERIFY(m_window->editor().pasteRows(0, 0, {GoodLine}));
    QTRY_VERIFY(!m_window->recoveryCopyPath().isEmpty() &&
                QFile::exists(m_window->recoveryCopyPath()));
    ::umask(before);
    const QString copy = m_window->recoveryCopyPath();
    const QString base = copy.left(copy.size() - 4);
    QCOMPARE(modeOf(path("recovery")), mode_t(0700));
    for (const QString &file : {copy, base + ".source", base + ".lock"})
        QCOMPARE(modeOf(file), mode_t(0600));
}

void TestHostileWindow::damagedRecoveryCopyKeptAndLinesOffered_data()
{
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<int>("readable"); // lines before the damage
    QTest::addColumn<bool>("taken");
    const QByteArray header = "截面,牌号,尺寸1,长度,件数\r\n";
    const QByteArray good = "圆钢,304,50,6,20\r\n";
    QTest::newRow("quote never closed, lines taken") << header + good + good + "圆钢,\"304\r\n"
                                                     << 2 << true;
    QTest::newRow("quote never closed, lines refused") << header + good + good + "圆钢,\"304\r\n"
                                                       << 2 << false;
    QTest::newRow("nothing readable") << QByteArray("\xFF\xFE\x00\x00", 4) << 0 << true;
}

// A copy that cannot be read whole is renamed aside (never offered again) and the lines read
// before the damage are offered in its place.
void TestHostileWindow::damagedRecoveryCopyKeptAndLinesOffered()
{
    QFETCH(QByteArray, copy);
    QFETCH(int, readable);
    QFETCH(bool, taken);
    QVERIFY(QDir().mkpath(path("recovery")));
    const QString copyPath = path("recovery/damaged.csv");
    writeFile(copyPath, copy);
    writeFile(path("recovery/damaged.source"), QFile::encodeName(path("清单.csv")));

    m_prompts.answers = {true, taken}; // the copy offered, then its readable lines
    m_window->offerRecovery();
    const qsizetype asked = m_prompts.confirmations.size();
    const QString kept = copyPath + QString::fromLatin1(DamagedRecoveryCopy::KeptSuffix);
    QVERIFY(QFile::exists(kept));
    QVERIFY(!QFile::exists(copyPath));
    QVERIFY(!QFile::exists(path("recovery/damaged.source")));
    if (readable == 0) {
        QCOMPARE(asked, 1);
        QCOMPARE(m_prompts.messages.size(), 1);
        QVERIFY(m_prompts.messages.first().contains(kept));
        QCOMPARE(m_window->model().lineCount(), 0);
        return;
    }
    QCOMPARE(asked, 2);
    QVERIFY2(m_prompts.confirmations.last().contains(QStringLiteral("%1 行").arg(readable)),
             qPrintable(m_prompts.confirmations.last()));
    QVERIFY(m_prompts.confirmations.last().contains(kept));
    if (taken) {
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(m_window->filePath(), path("清单.csv"));
    }
    QCOMPARE(m_window->model().lineCount(), taken ? readable : 0);
    // A later session is offered nothing but the restored list's own new copy.
    m_window.reset();
    m_prompts = ScriptedPrompts();
    m_window = makeWindow();
    m_window->offerRecovery();
    QCOMPARE(m_prompts.confirmations.size(), taken ? 1 : 0);
}

// 16,384 columns open; the extras past the first few share the default width.
void TestHostileWindow::listAsWideAsASpreadsheetOpens()
{
    // The list's own columns, then extra ones up to a spreadsheet's 16,384.
    QByteArray header;
    QByteArray line;
    for (int column = 0; column < TakeoffColumns::Count; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        header += (column ? "," : "") + QByteArray(TakeoffColumns::header(field).data(),
                                                   qsizetype(TakeoffColumns::header(field).size()));
        line += column ? "," : "";
        if (field == TakeoffField::Shape)
            line += "圆钢";
        else if (field == TakeoffField::Grade)
            line += "304";
        else if (field == TakeoffField::Dimension1)
            line += "50";
        else if (field == TakeoffField::Length)
            line += "6";
        else if (field == TakeoffField::Pieces)
            line += "20";
    }
    for (int i = TakeoffColumns::Count; i < 16384; ++i) {
        header += ",列" + QByteArray::number(i);
        line += ",值" + QByteArray::number(i);
    }
    writeFile(path("wide.csv"), header + "\r\n" + line + "\r\n");
    QVERIFY(m_window->openFile(path("wide.csv")));
    TakeoffTableModel &model = m_window->model();
    QCOMPARE(model.columnCount(), 16384);
    QCOMPARE(model.index(0, 16383).data().toString(), QStringLiteral("值16383"));
    const QHeaderView &columns = *m_window->table().horizontalHeader();
    QCOMPARE(columns.sectionSize(16383), columns.defaultSectionSize());
    m_window->table().scrollTo(model.index(0, 16383));
    QCoreApplication::processEvents();
    QVERIFY(columns.sectionViewportPosition(16383) >= 0);
}

// The settings file is made 0600 before its first write, or given 0600, and keeps it when
// QSettings writes it anew.
void TestHostileWindow::settingsFilePrivate()
{
    const mode_t before = ::umask(022);
    QSettings fresh(path("config/fresh.conf"), QSettings::IniFormat);
    PrivateSettingsFile::protect(fresh);
    fresh.setValue("quote/sellerCompany", "甲公司");
    fresh.sync();
    writeFile(path("old.conf"), "[quote]\nsellerCompany=乙\n");
    QSettings old(path("old.conf"), QSettings::IniFormat);
    PrivateSettingsFile::protect(old);
    old.setValue("quote/sellerContact", "张三");
    old.sync();
    ::umask(before);
    QCOMPARE(fresh.status(), QSettings::NoError);
    QCOMPARE(modeOf(path("config/fresh.conf")), mode_t(0600));
    QCOMPARE(modeOf(path("old.conf")), mode_t(0600));
    QCOMPARE(old.value("quote/sellerCompany").toString(), QStringLiteral("乙"));
}

QTEST_MAIN(TestHostileWindow)
#include "tst_hostile_window.moc"
