#pragma once

#include <string_view>

namespace tarvello {

class NumberFormat;

// Index of a section shape in the shape list; any other value computes 0.
enum ShapeKind : int {
    RoundBar = 0,
    SquareBar = 1,
    HexagonBar = 2,
    OctagonBar = 3,
    FlatBar = 4,
    EqualAngle = 5,
    UnequalAngle = 6,
    SeamlessPipe = 7,
    Channel = 8,
    IBeam = 9,
    Plate = 10,
    RectangularTube = 11,
};

// The pure computation core: theoretical weight per metre, and of a length.
class WeightEngine
{
public:
    // Unit weight in kg/m. Dimensions in mm, except the plate's width (first) in metres.
    // sectionClass is UTF-8; grade is the index in the grade list. Never fails, never validates.
    static double UnitWeight(int shape, double first, double second, double third,
                             std::string_view sectionClass, int grade);

    // Weight of lengthMetres in kg, from the unit weight as shown (a text that does not parse
    // under format counts as 0).
    static double TotalWeight(std::string_view shownUnitWeight, double lengthMetres,
                              const NumberFormat &format);
};

} // namespace tarvello
