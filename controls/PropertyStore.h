#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// A control's stored design-time properties, as a window's form description holds them.
// Keys match without regard to case; a value equal to its default is not written, and a
// missing key reads as the default.
class PropertyStore
{
public:
    void write(const QString &key, const QVariant &value, const QVariant &defaultValue = {});
    QVariant read(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const;
    QStringList keys() const; // in the order first written

private:
    int indexOf(const QString &key) const;

    QVector<QPair<QString, QVariant>> m_entries;
};
