#include "PropertyStore.h"

#include <QStringList>

void PropertyStore::write(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    const int index = indexOf(key);
    // A value equal to its default is not kept, so a later read yields the default again.
    if (defaultValue.isValid() && value == defaultValue) {
        if (index >= 0)
            m_entries.removeAt(index);
        return;
    }
    if (index >= 0)
        m_entries[index].second = value;
    else
        m_entries.append({key, value});
}

QVariant PropertyStore::read(const QString &key, const QVariant &defaultValue) const
{
    const int index = indexOf(key);
    return index >= 0 ? m_entries.at(index).second : defaultValue;
}

bool PropertyStore::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

QStringList PropertyStore::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        result.append(entry.first);
    return result;
}

int PropertyStore::indexOf(const QString &key) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
