#pragma once

// A workbook read back by an independent reader (openpyxl through read_xlsx.py): its first sheet
// as JSON. A reader that fails fails the running test.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

inline QJsonObject readBack(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAKEOFF_TEST_DIR "/read_xlsx.py"), path});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        qWarning().noquote() << reader.errorString() << reader.readAllStandardError();
        QTest::qFail("read_xlsx.py could not read the workbook", __FILE__, __LINE__);
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

inline QJsonObject cell(const QJsonObject &sheet, int row, int column)
{
    return sheet[QStringLiteral("rows")].toArray()[row].toArray()[column].toObject();
}
