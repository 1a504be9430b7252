#include "LineSortOrder.h"

#include "LineEvaluator.h"
#include "TakeoffList.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

// Numbers first, then texts, empty cells last, whatever the direction.
enum class Kind : std::uint8_t { Number, Text, Empty };

struct SortKey
{
    Kind kind = Kind::Empty;
    double number = 0;
    int text = -1; // index of the cell's collation key
};

bool isNumberField(std::optional<TakeoffField> field)
{
    return field && (TakeoffColumns::isNumeric(*field) || TakeoffColumns::isComputed(*field));
}

// "6.50", "-12": the canonical notation the list stores and its figures are written in.
std::optional<double> canonicalNumber(const std::string &text)
{
    double value = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

struct Keys
{
    std::vector<SortKey> lines;
    std::vector<QCollatorSortKey> texts;
};

Keys keysOf(const tarvello::TakeoffList &list, std::optional<TakeoffField> field, int extraColumn)
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool numbers = isNumberField(field);
    Keys keys;
    keys.lines.resize(static_cast<std::size_t>(list.size()));
    std::string text;
    for (int row = 0; row < list.size(); ++row) {
        text.clear();
        if (field)
            tarvello::LineEvaluator::appendShownText(text, list.line(row), list.figures(row),
                                                     *field);
        else
            text += list.line(row).extra(extraColumn);
        SortKey &key = keys.lines[static_cast<std::size_t>(row)];
        if (text.find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::optional<double> number = numbers ? canonicalNumber(text) : std::nullopt;
        if (number) {
            key = {Kind::Number, *number, -1};
        } else {
            key = {Kind::Text, 0, static_cast<int>(keys.texts.size())};
            keys.texts.push_back(collator.sortKey(QString::fromStdString(text)));
        }
    }
    return keys;
}

} // namespace

std::vector<int> LineSortOrder::of(const tarvello::TakeoffList &list,
                                   std::optional<TakeoffField> field, int extraColumn,
                                   Qt::SortOrder order)
{
    const Keys keys = keysOf(list, field, extraColumn);
    std::vector<int> rows(static_cast<std::size_t>(list.size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = static_cast<int>(row);
    const bool descending = order == Qt::DescendingOrder;
    const auto before = [&keys, descending](int left, int right) {
        const SortKey &a = keys.lines[static_cast<std::size_t>(left)];
        const SortKey &b = keys.lines[static_cast<std::size_t>(right)];
        if (a.kind != b.kind)
            return a.kind < b.kind;
        int compared = 0;
        if (a.kind == Kind::Number)
            compared = a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
        else if (a.kind == Kind::Text)
            compared = keys.texts[static_cast<std::size_t>(a.text)].compare(
                keys.texts[static_cast<std::size_t>(b.text)]);
        return descending ? compared > 0 : compared < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    return rows;
}
