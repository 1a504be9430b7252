#pragma once

// A workbook read back by independent readers: one sheet as openpyxl sees it (read_xlsx.py), and
// every sheet's values as LibreOffice computes them (recalc_xlsx.py). A reader that fails fails
// the running test.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

inline QJsonDocument runReader(const QString &script, const QStringList &arguments)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(TAKEOFF_TEST_DIR "/") + script} + arguments);
    if (!reader.waitForFinished(300000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        qWarning().noquote() << reader.errorString() << reader.readAllStandardError();
        QTest::qFail("the reader could not read the workbook", __FILE__, __LINE__);
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput());
}

// The sheet named, or the first.
inline QJsonObject readBack(const QString &path, const QString &sheet = QString())
{
    QStringList arguments{path};
    if (!sheet.isEmpty())
        arguments << sheet;
    return runReader(QStringLiteral("read_xlsx.py"), arguments).object();
}

// {sheet: [[value, …], …]} after LibreOffice recalculated every formula; edits
// ("报价单!L6=30") are made first.
inline QJsonObject recalculated(const QString &path, const QStringList &edits = {})
{
    QTemporaryDir work;
    return runReader(QStringLiteral("recalc_xlsx.py"), QStringList{path, work.path()} + edits)
        .object();
}

inline QJsonObject cell(const QJsonObject &sheet, int row, int column)
{
    return sheet[QStringLiteral("rows")].toArray()[row].toArray()[column].toObject();
}

// The first row whose first cell holds text, or -1.
inline int rowStartingWith(const QJsonObject &sheet, const QString &text)
{
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].toArray()[0].toObject()[QStringLiteral("value")].toString() == text)
            return row;
    }
    return -1;
}
