#include "QuoteSummary.h"

#include "GradeTable.h"
#include "RmbCapitals.h"
#include "TakeoffList.h"

namespace tarvello {

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

QuoteSummary::QuoteSummary(const Settings &settings)
    : m_settings(settings)
    , m_groups(settings.subtotals)
{
}

QuoteSummary QuoteSummary::of(const TakeoffList &list, const Settings &settings)
{
    QuoteSummary summary(settings);
    for (int row = 0; row < list.size(); ++row) {
        if (const std::optional<PricedLine> priced = pricedLine(list.line(row), list.figures(row)))
            summary.add(list.line(row), *priced);
    }
    return summary;
}

std::optional<PricedLine> QuoteSummary::pricedLine(const TakeoffLine & /*line*/,
                                                   const LineFigures &figures)
{
    if (!figures.isValid())
        return std::nullopt;
    PricedLine priced;
    priced.pieces = figures.pieces;
    priced.totalWeight = figures.totalWeight();
    priced.amount = figures.amount();
    return priced;
}

std::string QuoteSummary::groupGrade(std::string_view typedGrade)
{
    const std::string_view typed = trimmed(typedGrade);
    if (const std::optional<GradeReading> reading = GradeTable::lookup(typed))
        return std::string(reading->canonical);
    return std::string(typed);
}

std::string_view QuoteSummary::groupShape(std::string_view typedShape)
{
    return trimmed(typedShape);
}

void QuoteSummary::add(const TakeoffLine &line, const PricedLine &priced)
{
    m_totals.add(priced);
    if (m_settings.subtotals != SubtotalGroups::Key::None)
        m_groups.add(groupGrade(line.field(TakeoffField::Grade)),
                     groupShape(line.field(TakeoffField::Shape)), priced);
}

void QuoteSummary::subtract(const TakeoffLine &line, const PricedLine &priced)
{
    m_totals.subtract(priced);
    if (m_settings.subtotals != SubtotalGroups::Key::None)
        m_groups.subtract(groupGrade(line.field(TakeoffField::Grade)),
                          groupShape(line.field(TakeoffField::Shape)), priced);
}

Checked<QuoteTax::Figures> QuoteSummary::tax() const
{
    return QuoteTax::compute(m_settings.taxMode, m_totals.total(), m_settings.taxRate);
}

WideUnits QuoteSummary::amountDue() const
{
    const Checked<QuoteTax::Figures> figures = tax();
    return figures.ok() ? figures.value.amountIncludingTax : m_totals.total();
}

std::optional<std::string> QuoteSummary::capitals() const
{
    return RmbCapitals::of(amountDue());
}

std::string QuoteSummary::capitalsText() const
{
    return capitals().value_or(std::string(RmbCapitals::tooLargeNotice()));
}

std::string QuoteSummary::tooManyGroupsNotice()
{
    return "汇总超过 " + std::to_string(SubtotalGroups::maximumGroups) + " 组，不列汇总";
}

} // namespace tarvello
