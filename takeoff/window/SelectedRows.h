#pragma once

#include <QItemSelection>

#include <algorithm>
#include <vector>

// The rows a selection touches, each with its selected columns.
class SelectedRows
{
public:
    // Calls visit(row, columns) for each row the selection touches below endRow, in ascending
    // order, with that row's selected columns ascending. Rows between two range edges share one
    // column set, so a select-all of a long list costs one pass over its rows, not a model index
    // per cell.
    template<typename Visit>
    static void forEach(const QItemSelection &selection, int endRow, Visit visit)
    {
        const std::vector<int> edges = edgesOf(selection);
        std::vector<int> columns;
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            const int first = edges[i];
            const int end = std::min(edges[i + 1], endRow);
            columnsAt(selection, first, columns);
            for (int row = first; row < end; ++row)
                visit(row, columns);
        }
    }

private:
    static std::vector<int> edgesOf(const QItemSelection &selection)
    {
        std::vector<int> edges;
        for (const QItemSelectionRange &range : selection) {
            edges.push_back(range.top());
            edges.push_back(range.bottom() + 1);
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        return edges;
    }

    static void columnsAt(const QItemSelection &selection, int row, std::vector<int> &columns)
    {
        columns.clear();
        for (const QItemSelectionRange &range : selection) {
            if (range.top() <= row && row <= range.bottom()) {
                for (int column = range.left(); column <= range.right(); ++column)
                    columns.push_back(column);
            }
        }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    }
};
