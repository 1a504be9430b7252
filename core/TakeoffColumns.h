#pragma once

#include "TakeoffField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvello {

struct ShapeLayout;

// The one table of a take-off list's columns, in the list file's order: for each column its
// name and unit (which make its heading), other names a header may use, whether it is typed
// or computed, how its text is read, its bounds and its decimals. The checks and their
// messages, the reader, the writers and the exports take these facts from here.
class TakeoffColumns
{
public:
    static constexpr int TypedCount = 12;
    static constexpr int Count = 16;
    // Decimals not limited: a dimension or 密度 keeps what was typed.
    static constexpr int AnyDecimals = -1;

    enum class Kind : std::uint8_t { Input, Computed };
    // How a column's text is read (a computed one's when a file holds it).
    enum class Reading : std::uint8_t { Text, Decimal, Whole };
    // What a number read must at least be.
    enum class Lower : std::uint8_t { None, AboveZero, AtLeastOne, NotNegative };

    struct Column
    {
        TakeoffField field;
        std::string_view name; // before the unit: what messages call it ("密度")
        std::string_view unit; // in the heading's brackets and after a bound ("g/cm³"), or ""
        // Other names a header is recognised by, beside the name (none yet).
        std::vector<std::string_view> synonyms;
        Kind kind;
        Reading reading;
        Lower lower;
        std::int64_t highest; // |value| ≤ highest; 0 for no upper bound
        int decimals;         // at most (typed) or as shown (computed), or AnyDecimals
    };

    static const std::array<Column, Count> &columns();
    static const Column &column(TakeoffField field) { return columns()[index(field)]; }

    // The header names the list file writes, e.g. "密度(g/cm³)": the name, the unit in brackets.
    static const std::array<std::string_view, Count> &headers();

    static std::string_view header(TakeoffField field) { return headers()[index(field)]; }
    static std::string_view name(TakeoffField field) { return column(field).name; }
    static int decimals(TakeoffField field) { return column(field).decimals; }
    static std::size_t index(TakeoffField field) { return static_cast<std::size_t>(field); }

    // The column a header typed by hand names: its name or a synonym before the unit, with
    // ASCII or full-width brackets and any unit ("密度（g/cm3）", " 长度 (米)"); full-width
    // letters and digits count as ASCII ones. None for any other name.
    static std::optional<TakeoffField> recognise(std::string_view header);

    // What the calculator's caption calls a typed field on a shape ("壁厚d(mm)"): its dimension
    // captions and its section-class caption; none where the shape takes no such input.
    static std::optional<std::string_view> caption(const ShapeLayout &layout, TakeoffField field);

    static bool isComputed(TakeoffField field) { return column(field).kind == Kind::Computed; }
    static bool isDimension(TakeoffField field)
    {
        return field >= TakeoffField::Dimension1 && field <= TakeoffField::Dimension3;
    }
    // Typed fields read as numbers: 密度, 尺寸1-3, 长度, 件数, 目标重量, 单价.
    static bool isNumeric(TakeoffField field)
    {
        return !isComputed(field) && column(field).reading != Reading::Text;
    }
};

} // namespace tarvello
