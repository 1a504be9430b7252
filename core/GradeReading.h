#pragma once

#include <string_view>

namespace tarvello {

// What a typed 牌号 was read as: its canonical grade, and either the calculator's grade whose
// density group it shares or a density of its own (g/cm³, applied like a typed 密度).
struct GradeReading
{
    std::string_view canonical; // "304", "2205"
    int gradeIndex = -1;        // index in GradeList; -1 where the grade has its own density
    std::string_view density;   // "7.80"; empty for a grade of a group
};

} // namespace tarvello
