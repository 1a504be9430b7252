#include "TakeoffList.h"

#include "LineEvaluator.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarvello {

void TakeoffList::setExtraColumns(std::vector<std::string> names)
{
    m_extraColumns = std::move(names);
}

void TakeoffList::replaceFigures(std::size_t row, const LineFigures &figures)
{
    m_totals.subtract(m_figures[row]);
    m_figures[row] = figures;
    m_totals.add(figures);
}

void TakeoffList::setField(int row, TakeoffField field, std::string_view text)
{
    const auto index = static_cast<std::size_t>(row);
    m_lines[index].setField(field, text);
    replaceFigures(index, LineEvaluator::evaluate(m_lines[index]));
}

void TakeoffList::setLine(int row, TakeoffLine line)
{
    const auto index = static_cast<std::size_t>(row);
    m_lines[index] = std::move(line);
    replaceFigures(index, LineEvaluator::evaluate(m_lines[index]));
}

void TakeoffList::insertLines(int row, std::vector<TakeoffLine> lines)
{
    std::vector<LineFigures> figures;
    figures.reserve(lines.size());
    for (const TakeoffLine &line : lines) {
        figures.push_back(LineEvaluator::evaluate(line));
        m_totals.add(figures.back());
    }
    m_lines.insert(m_lines.begin() + row, std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    m_figures.insert(m_figures.begin() + row, figures.begin(), figures.end());
}

std::vector<TakeoffLine> TakeoffList::takeLines(int row, int count)
{
    const auto first = m_lines.begin() + row;
    const auto last = first + count;
    std::vector<TakeoffLine> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    m_lines.erase(first, last);
    const auto firstFigures = m_figures.begin() + row;
    for (auto it = firstFigures; it != firstFigures + count; ++it)
        m_totals.subtract(*it);
    m_figures.erase(firstFigures, firstFigures + count);
    return taken;
}

void TakeoffList::moveLines(int row, int count, int destinationRow)
{
    // Figures do not depend on a line's place, so lines and figures move alike.
    auto move = [&](auto &items) {
        const auto first = items.begin() + row;
        const auto last = first + count;
        const auto destination = items.begin() + destinationRow;
        if (destinationRow < row)
            std::rotate(destination, first, last);
        else if (destinationRow > row)
            std::rotate(first, last, last + (destinationRow - row));
    };
    move(m_lines);
    move(m_figures);
}

void TakeoffList::permute(const std::vector<int> &order)
{
    std::vector<TakeoffLine> lines;
    std::vector<LineFigures> figures;
    lines.reserve(order.size());
    figures.reserve(order.size());
    for (const int from : order) {
        lines.push_back(std::move(m_lines[static_cast<std::size_t>(from)]));
        figures.push_back(m_figures[static_cast<std::size_t>(from)]);
    }
    m_lines = std::move(lines);
    m_figures = std::move(figures);
}

void TakeoffList::append(TakeoffLine line)
{
    const LineFigures figures = LineEvaluator::evaluate(line);
    append(std::move(line), figures);
}

void TakeoffList::append(TakeoffLine line, const LineFigures &figures)
{
    m_lines.push_back(std::move(line));
    m_figures.push_back(figures);
    m_totals.add(figures);
}

void TakeoffList::clear()
{
    m_lines.clear();
    m_figures.clear();
    m_totals = TakeoffTotals();
    m_extraColumns.clear();
}

void TakeoffList::reserve(int lines)
{
    m_lines.reserve(static_cast<std::size_t>(lines));
    m_figures.reserve(static_cast<std::size_t>(lines));
}

} // namespace tarvello
