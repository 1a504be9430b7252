#pragma once

#include <cstdint>

namespace tarvello {

// A unit a customer's header or cell writes.
enum class OrderUnit : std::uint8_t {
    None, // none written
    Millimetres,
    Metres,
    Kilograms,
    Tonnes,
    Pieces, // 支, 根, 件, 张, 块
    PerKilogram,
    PerTonne,
    PerPiece,
    PerMetre,
    GramsPerCubicCentimetre,
    KilogramsPerMetre,
    Yuan,
};

} // namespace tarvello
