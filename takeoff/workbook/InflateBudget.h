#pragma once

#include <QtGlobal>

// The bytes a workbook's archive may inflate to, all entries together, counted as they come
// out of the decompressor: the sizes an archive declares are not believed.
class InflateBudget
{
public:
    explicit InflateBudget(qint64 limitBytes)
        : m_limit(limitBytes)
    {
    }

    // False once the bytes inflated so far exceed the limit.
    bool spend(qint64 bytes)
    {
        m_spent += bytes;
        return !exhausted();
    }
    bool exhausted() const { return m_spent > m_limit; }
    qint64 limit() const { return m_limit; }
    qint64 spent() const { return m_spent; }

private:
    qint64 m_limit;
    qint64 m_spent = 0;
};
