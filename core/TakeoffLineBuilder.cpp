#include "TakeoffLineBuilder.h"

namespace tarvello {

void TakeoffLineBuilder::clear()
{
    m_data.clear();
    m_usedEnd = 0;
}

void TakeoffLineBuilder::append(std::string_view text)
{
    TakeoffLine::appendSlot(m_data, text);
    if (!text.empty())
        m_usedEnd = m_data.size();
}

TakeoffLine TakeoffLineBuilder::take()
{
    TakeoffLine line;
    line.assign(std::string_view(m_data.data(), m_usedEnd));
    clear();
    return line;
}

} // namespace tarvello
