#pragma once

#include "Checked.h"
#include "LineFigures.h"
#include "PricedLine.h"
#include "QuoteTax.h"
#include "QuoteTotals.h"
#include "SubtotalGroups.h"
#include "TakeoffLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

class TakeoffList;

// The figures a quote prints below its lines, from one pass over the list: 合计 (QuoteTotals),
// the tax rows of its tax mode, the amount due and its 人民币大写, and the 汇总 groups. The PDF,
// the workbook, the batch and the window's 合计 bar all take them from here, so they agree.
class QuoteSummary
{
public:
    // How a quote shows tax and subtotals.
    struct Settings
    {
        QuoteTax::Mode taxMode = QuoteTax::Mode::None;
        std::int32_t taxRate = QuoteTax::defaultRate; // 1/100 %
        SubtotalGroups::Key subtotals = SubtotalGroups::Key::None;
    };

    explicit QuoteSummary(const Settings &settings);

    // Every valid line of the list, top to bottom (linear; blank and bad lines count nothing).
    static QuoteSummary of(const TakeoffList &list, const Settings &settings);

    // A valid line as totals and groups count it; none for a blank or bad line.
    static std::optional<PricedLine> pricedLine(const TakeoffLine &line,
                                                const LineFigures &figures);
    // The 牌号 a group is keyed by: the grade table's canonical grade, or the name as typed
    // (blanks around removed) where the table does not know it.
    static std::string groupGrade(std::string_view typedGrade);
    // The 截面 a group is keyed by: as typed, blanks around removed.
    static std::string_view groupShape(std::string_view typedShape);

    // Counts one more line (groups by the line's typed 牌号 and 截面); subtract takes it back.
    void add(const TakeoffLine &line, const PricedLine &priced);
    void subtract(const TakeoffLine &line, const PricedLine &priced);

    const Settings &settings() const { return m_settings; }
    const QuoteTotals &totals() const { return m_totals; }

    // The tax rows of the mode; RateOutOfRange where the rate is outside 0–100 %.
    Checked<QuoteTax::Figures> tax() const;
    // 价税合计, or 合计 when 不计税 (also when the rate is refused), 1/100 元.
    WideUnits amountDue() const;
    // "人民币…" of the amount due; none where RmbCapitals cannot write it (too large).
    std::optional<std::string> capitals() const;
    // The capitals, or RmbCapitals::tooLargeNotice() in their place.
    std::string capitalsText() const;

    // The 汇总 groups in first-seen order; none when subtotals are off or too many.
    std::vector<SubtotalGroups::Group> groups() const { return m_groups.groups(); }
    bool tooManyGroups() const { return m_groups.tooManyGroups(); }
    // What a quote shows in place of a 汇总 of more than SubtotalGroups::maximumGroups groups.
    static std::string tooManyGroupsNotice();

private:
    Settings m_settings;
    QuoteTotals m_totals;
    SubtotalGroups m_groups;
};

} // namespace tarvello
