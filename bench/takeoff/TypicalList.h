#pragma once

// A take-off list as traders type them, for the window's benchmarks: round and square bars,
// plates, pipes, angles and channels in the common grades, lengths, counts and prices, a remark
// on some lines and a target weight on a few.

#include "TakeoffList.h"

#include <array>
#include <string>

inline tarvello::TakeoffLine typicalLine(int index)
{
    using tarvello::TakeoffField;
    struct Kind
    {
        const char *shape;
        const char *dimension1;
        const char *dimension2;
        const char *dimension3;
    };
    static constexpr std::array<Kind, 6> kinds{{{"圆钢", "50", "", ""},
                                                {"方钢", "30", "", ""},
                                                {"钢板", "1.5", "10", ""},
                                                {"无缝钢管", "89", "4", ""},
                                                {"等边角钢", "50", "5", ""},
                                                {"槽钢", "100", "5.3", "48"}}};
    static constexpr std::array<const char *, 4> grades{"304", "316L", "321", "201"};
    const Kind &kind = kinds[static_cast<std::size_t>(index) % kinds.size()];
    tarvello::TakeoffLine line;
    line.setField(TakeoffField::Shape, kind.shape);
    line.setField(TakeoffField::Grade, grades[static_cast<std::size_t>(index / 7) % grades.size()]);
    line.setField(TakeoffField::Dimension1, kind.dimension1);
    line.setField(TakeoffField::Dimension2, kind.dimension2);
    line.setField(TakeoffField::Dimension3, kind.dimension3);
    if (index % 50 == 7)
        line.setField(TakeoffField::TargetWeight, "500");
    else
        line.setField(TakeoffField::Length, index % 3 == 0 ? "6" : "2.5");
    line.setField(TakeoffField::Pieces, std::to_string(1 + index % 40));
    line.setField(TakeoffField::UnitPrice, index % 4 == 0 ? "" : "23.50");
    if (index % 5 == 0)
        line.setField(TakeoffField::Remark, "客户自提");
    return line;
}

inline tarvello::TakeoffList typicalList(int lines)
{
    tarvello::TakeoffList list;
    list.reserve(lines);
    for (int i = 0; i < lines; ++i)
        list.append(typicalLine(i));
    return list;
}
