#include "ColumnMatching.h"

#include "CustomerOrder.h"
#include "MatchingMemory.h"
#include "TakeoffPrompts.h"

ColumnMatching::ColumnMatching(TakeoffPrompts &prompts, QSettings &settings, QWidget &owner)
    : m_prompts(prompts)
    , m_settings(settings)
    , m_owner(owner)
{
}

bool ColumnMatching::settle(CustomerOrder &order)
{
    const QStringList header = order.header();
    // Remembered choices cover every column of the header, so nothing is left to ask.
    if (const auto remembered = MatchingMemory::recall(m_settings, header)) {
        order.setChoices(*remembered);
        return true;
    }
    if (order.understood())
        return true;
    ColumnChoices choices = order.choices();
    if (!m_prompts.matchColumns(&m_owner, order, choices))
        return false;
    order.setChoices(choices);
    MatchingMemory::remember(m_settings, header, choices);
    return true;
}
