#pragma once

#include "DecimalText.h"
#include "LineFigures.h"
#include "ShapeLayout.h"
#include "SizeReading.h"
#include "TakeoffLine.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// The checks of one line in column order, run once, LineEvaluator's engine: each step ending
// the evaluation with the first fault it finds, then the figures, then what they are checked
// for (a warning). A 费用 line takes its own, shorter sequence.
class LineCheckSequence
{
public:
    explicit LineCheckSequence(const TakeoffLine &line);

    LineFigures run();

private:
    std::optional<LineFigures> fail(LineFigures::Error error, TakeoffField field);
    std::string_view text(TakeoffField field) const
    {
        return m_typed[TakeoffColumns::index(field)];
    }
    std::optional<LineFigures> failPricing(PricingProblem problem, TakeoffField field);
    bool typed(TakeoffField field) const;
    // The text the evaluation uses for a field instead of the typed one (the typed field
    // stays as it is).
    void substitute(TakeoffField field, std::string text);
    std::optional<LineFigures> checkShape();
    std::optional<LineFigures> checkShapeAndGrade();
    // Numbers typed with their unit or digit grouping ("6000mm", "Φ50", "10件", "1,200") read
    // in the list's own units.
    void readCellUnits();
    std::optional<LineFigures> checkSizeText();
    void takeSizeText(const SizeReading &reading);
    std::optional<LineFigures> checkDimensions();
    std::optional<LineFigures> checkSection();
    std::optional<LineFigures> checkQuantities();
    // A typed number by its column's rules in TakeoffColumns: whole where it must be, its
    // lower rule, its upper bound, its decimals; the first it breaks fails the line.
    std::optional<LineFigures> checkNumber(TakeoffField field, DecimalText &number);
    // The same with the lower rule and upper bound given (a price by its unit).
    std::optional<LineFigures> checkNumberWithin(TakeoffField field, DecimalText &number,
                                                 TakeoffColumns::Lower lower, std::int64_t highest);
    // The same for a field that may be left empty, into value in whole units of the column's
    // decimals when typed.
    std::optional<LineFigures> checkScaled(TakeoffField field, std::optional<std::int64_t> &value);
    std::optional<LineFigures> checkAmounts();
    std::optional<LineFigures> checkWeighedWeight();
    std::optional<LineFigures> computeFigures();
    std::optional<LineFigures> computeQuantities();
    std::optional<LineFigures> checkPricing();
    void checkPlausible();
    // A 费用 line: no section and no weight, 金额 by 元/件 or 元/米.
    std::optional<LineFigures> checkCharge();

    const TakeoffLine &m_line;
    std::array<std::string_view, TakeoffColumns::TypedCount> m_typed;  // as evaluated
    std::array<std::string, TakeoffColumns::TypedCount> m_substitutes; // what m_typed shows
    std::optional<SizeReading> m_sizeText;                             // 规格 read, where typed
    LineFigures m_figures;
    const ShapeLayout *m_layout = nullptr;
    int m_grade = -1;
    std::optional<double> m_density;
    std::string_view m_sectionClass;
    std::array<double, 3> m_dimensions{};
    std::optional<std::int64_t> m_length;  // mm
    std::optional<std::int64_t> m_pieces;  // as typed
    std::optional<std::int64_t> m_target;  // 1/10000 kg
    std::optional<std::int64_t> m_weighed; // 1/10000 kg
};

} // namespace tarvello
