#pragma once

#include "PriceUnit.h"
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
// or computed, how its text is read, its bounds and its decimals, and the units a header may
// give it. The checks and their messages, the reader, the writers and the exports take these
// facts from here.
class TakeoffColumns
{
public:
    static constexpr int TypedCount = 16;
    static constexpr int Count = 20;
    // Decimals not limited: a dimension or 密度 keeps what was typed.
    static constexpr int AnyDecimals = -1;
    // What a line is checked for beyond its bounds: a plate wider is an error (most likely a
    // width typed in mm); a length longer or a piece heavier is a warning.
    static constexpr std::int64_t PlausiblePlateWidthMetres = 5;
    static constexpr std::int64_t PlausibleLengthMetres = 100;
    static constexpr std::int64_t PlausiblePieceKilograms = 10'000;

    enum class Kind : std::uint8_t { Input, Computed };
    // How a column's text is read (a computed one's when a file holds it).
    enum class Reading : std::uint8_t { Text, Decimal, Whole };
    // What a number read must at least be.
    enum class Lower : std::uint8_t { None, AboveZero, AtLeastOne, NotNegative };

    // A unit a header may give a column ("长度(mm)"), and what a value under it is in the
    // list's own unit, which the list file writes.
    struct HeaderUnit
    {
        std::string_view spelling; // as compared: blanks dropped, ASCII lower case ("mm")
        // The list's value is the one read × 10^shift, exactly: mm → m −3, t → kg +3.
        int decimalShift;
        // 单价 only: the 计价单位 the header gives every line that has none ("" for per kg,
        // which an empty 计价单位 means anyway).
        std::string_view priceUnit;
    };

    // A header read: its column and the unit it names (the column's own where it names
    // none); unit is none where the column takes no such unit, which unitText then holds.
    struct HeaderReading
    {
        TakeoffField field;
        std::optional<HeaderUnit> unit;
        std::string unitText;
    };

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
        // The units a header may give it besides none; the first is the list's own.
        std::vector<HeaderUnit> headerUnits;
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
    // The same with the unit it names, judged against the column's header units.
    static std::optional<HeaderReading> readHeader(std::string_view header);
    // "表头“长度(cm)”的单位“cm”不能用于长度，可用的单位：m、米、mm、毫米".
    static std::string unknownUnitText(std::string_view header, const HeaderReading &reading);

    // The highest 单价 by its 计价单位: the column's bound is per kg; per tonne 1000 times it;
    // per piece and per metre 100,000,000 元 (a piece or a metre dearer is no trade's).
    static std::int64_t highestPrice(PriceUnit::Kind unit);

    // What the calculator's caption calls a typed field on a shape ("壁厚d(mm)"): its dimension
    // captions and its section-class caption; none where the shape takes no such input.
    static std::optional<std::string_view> caption(const ShapeLayout &layout, TakeoffField field);

    static bool isComputed(TakeoffField field) { return column(field).kind == Kind::Computed; }
    static bool isDimension(TakeoffField field)
    {
        return field >= TakeoffField::Dimension1 && field <= TakeoffField::Dimension3;
    }
    // Typed fields read as numbers: 密度, 尺寸1-3, 长度, 件数, 目标重量, 单价, 过磅重量.
    static bool isNumeric(TakeoffField field)
    {
        return !isComputed(field) && column(field).reading != Reading::Text;
    }
};

} // namespace tarvello
