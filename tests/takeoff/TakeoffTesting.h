#pragma once

// What the list tool's widget tests share: a field's column in the table, the header line of a
// list file as the program writes it (typed columns only), and a file written whole.

#include "TakeoffField.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline int col(tarvello::TakeoffField field)
{
    return static_cast<int>(field);
}

inline const QByteArray Header = "截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,"
                                 "目标重量(kg),单价(元/kg),备注\r\n";

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
