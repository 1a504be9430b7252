// Prints the rows of the start page's round-bar quick table, computed by the weight engine and
// formatted as the calculator shows them. `cmake --build <dir> --target update_site_table` pastes
// them into site/qzr/index.htm.
#include "NumberFormat.h"
#include "WeightEngine.h"

#include <cstdio>

int main()
{
    // The first grade of each grade-factor group: 304, 316 and 410.
    constexpr int groupGrades[] = {0, 6, 11};
    constexpr int diameters[] = {6, 8, 10, 12, 14, 16, 18, 20, 25, 30, 35, 40, 50, 60, 80, 100};
    const tarvello::NumberFormat format;
    for (int d : diameters) {
        std::printf("<tr><td class=\"num\">%d</td>", d);
        for (int grade : groupGrades) {
            const double kgPerMetre =
                tarvello::WeightEngine::UnitWeight(tarvello::RoundBar, d, 0, 0, "", grade);
            std::printf("<td class=\"num\">%s</td>", format.format(kgPerMetre).c_str());
        }
        std::printf("</tr>\n");
    }
    return 0;
}
