#pragma once

#include "GradeReading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// The grade names the list reads: each canonical grade with its aliases (GB names new and old,
// unified numbers, JIS and EN numbers) and its density group or own density. The calculator's
// fourteen grades are canonical names of their own.
class GradeTable
{
public:
    // The grade a typed name means, compared without case, blanks or a leading "SUS"
    // ("sus 304", "SUS304", "06Cr19Ni10" → 304); none for an unknown name.
    static std::optional<GradeReading> lookup(std::string_view typed);

    // The names an editor completes on: the canonical names in table order, then the aliases.
    static const std::vector<std::string_view> &completions();

    // The density of a calculator grade's group as the engine computes with it: "7.93", "7.98",
    // "7.75"; empty for an index outside the grade list.
    static std::string groupDensity(int gradeIndex);
    // The density a line of that grade uses when it has no 密度 of its own.
    static std::string densityOf(const GradeReading &reading);

    // What the line was read as, for a tooltip or the status bar: "SUS304 → 304，7.93 g/cm³";
    // a typed 密度 is the density shown. Empty for an unknown grade.
    static std::string display(std::string_view typed, std::string_view typedDensity = {});
};

} // namespace tarvello
