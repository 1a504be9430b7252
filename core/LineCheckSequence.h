#pragma once

#include "LineFigures.h"
#include "ShapeLayout.h"
#include "TakeoffLine.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarvello {

// The checks of one line in column order, run once, LineEvaluator's engine: each step ending
// the evaluation with the first fault it finds, then the figures.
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
    std::optional<LineFigures> checkShapeAndGrade();
    std::optional<LineFigures> checkDimensions();
    std::optional<LineFigures> checkSection();
    std::optional<LineFigures> checkQuantities();
    // 长度 or 目标重量, when typed: a positive number up to bound with at most that many
    // decimals, into value in whole units of its last decimal.
    std::optional<LineFigures> checkPositive(TakeoffField field, std::int64_t bound, int decimals,
                                             std::optional<std::int64_t> &value);
    std::optional<LineFigures> checkAmounts();
    std::optional<LineFigures> computeFigures();

    const TakeoffLine &m_line;
    const std::array<std::string_view, TakeoffColumns::TypedCount> m_typed;
    LineFigures m_figures;
    const ShapeLayout *m_layout = nullptr;
    int m_grade = -1;
    std::optional<double> m_density;
    std::string_view m_sectionClass;
    std::array<double, 3> m_dimensions{};
    std::optional<std::int64_t> m_length; // mm
    std::optional<std::int64_t> m_target; // 1/10000 kg
};

} // namespace tarvello
