#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"
#include "TakeoffTotals.h"

#include <string>
#include <vector>

namespace tarvello {

// A take-off list: its lines, each line's figures and the totals, kept in step by every
// change (one line re-evaluated per edit, never a pass over all lines).
class TakeoffList
{
public:
    int size() const { return static_cast<int>(m_lines.size()); }
    const TakeoffLine &line(int row) const { return m_lines[static_cast<std::size_t>(row)]; }
    const LineFigures &figures(int row) const { return m_figures[static_cast<std::size_t>(row)]; }
    const TakeoffTotals &totals() const { return m_totals; }

    // Names of the columns the reader did not know, written back after the known ones.
    const std::vector<std::string> &extraColumns() const { return m_extraColumns; }
    void setExtraColumns(std::vector<std::string> names);

    void setField(int row, TakeoffField field, std::string_view text);
    void setLine(int row, TakeoffLine line);
    void insertLines(int row, std::vector<TakeoffLine> lines);
    std::vector<TakeoffLine> takeLines(int row, int count); // removes and returns them
    void moveLines(int row, int count, int destinationRow); // destination as after removal
    // The lines in a new order: the line at row i becomes the one that was at order[i] (order
    // holds each row once). Lines keep their figures; the totals do not change.
    void permute(const std::vector<int> &order);
    void append(TakeoffLine line);
    // A line with the figures LineEvaluator::evaluate gave it (as the reader hands them over),
    // so loading evaluates each line once.
    void append(TakeoffLine line, const LineFigures &figures);
    void clear();
    void reserve(int lines);

private:
    void replaceFigures(std::size_t row, const LineFigures &figures);

    std::vector<TakeoffLine> m_lines;
    std::vector<LineFigures> m_figures;
    TakeoffTotals m_totals;
    std::vector<std::string> m_extraColumns;
};

} // namespace tarvello
