#pragma once

#include "OrderUnit.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// Numbers typed in a cell with their unit, or with digit grouping, read into the list's own
// units as canonical texts ("." decimals, no grouping, no needless zeros). Conversions shift
// the decimal point; no value passes through a double. None where the cell is no such number.
class CellUnits
{
public:
    // The number with its grouping commas removed where every group is well formed ("1,200" →
    // "1200", "12,345.5" → "12345.5", "-1,200" → "-1200"); none where they are misplaced ("1,20",
    // "12,3456", "1,200,0", ",5") or the rest is no number.
    static std::optional<std::string> number(std::string_view cell);

    // A 长度: "6000mm", "6000 毫米", "6m", "6 米", "6M"; a bare number in bareUnit (Metres, or
    // Millimetres where the header says so) → metres.
    static std::optional<std::string> lengthMetres(std::string_view cell,
                                                   OrderUnit bareUnit = OrderUnit::Metres);
    // A plate's width (its 尺寸1) in the same way: "1500mm" → "1.5".
    static std::optional<std::string> plateWidthMetres(std::string_view cell,
                                                       OrderUnit bareUnit = OrderUnit::Metres);
    // A round bar's diameter (its 尺寸1): "Φ50", "φ50", "Ø50", "Φ50mm", "50" → "50".
    static std::optional<std::string> roundBarDiameter(std::string_view cell);
    // A 件数: "10", "10件", "10支", "10根", "10张", "10块" → "10" (whole or not: the line checks).
    static std::optional<std::string> pieces(std::string_view cell);
    // A weight: "2.5t", "2.5吨", "2500kg", "2500公斤", "2500千克"; a bare number in bareUnit
    // (Kilograms, or Tonnes where the header says so) → kg.
    static std::optional<std::string> weightKilograms(std::string_view cell,
                                                      OrderUnit bareUnit = OrderUnit::Kilograms);

    // Exact conversions of canonical numbers: "6000" mm → "6" m; "2.5" t → "2500" kg.
    static std::optional<std::string> millimetresToMetres(std::string_view millimetres);
    static std::optional<std::string> tonnesToKilograms(std::string_view tonnes);
};

} // namespace tarvello
