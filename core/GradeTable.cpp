#include "GradeTable.h"

#include "DecimalArithmetic.h"
#include "FullWidthForms.h"
#include "GradeList.h"
#include "WeightEngine.h"

#include <array>
#include <charconv>
#include <unordered_map>

namespace tarvello {

namespace {

// The calculator's grades that stand for the 316 and 410 density groups (every grade of the 304
// group is one of the calculator's own).
constexpr int Group316 = 6;
constexpr int Group410 = 11;
constexpr int OwnDensity = -1;

struct GradeEntry
{
    std::string_view canonical;
    std::vector<std::string_view> aliases;
    int gradeIndex; // the calculator's grade itself, or its group's first, or OwnDensity
    std::string_view density;
};

// Own densities as Chinese trade tables give them: 2205, 2507 and 904L as in the ASTM A240
// figures of puran-water/corrosion-engineering-mcp (materials_compositions.csv), 630 as in
// Sonhoo's SUS630 data sheet.
std::vector<GradeEntry> entries()
{
    return {
        {"304", {"06Cr19Ni10", "0Cr18Ni9", "S30408", "SUS304", "1.4301"}, 0, {}},
        {"304L", {"022Cr19Ni10", "00Cr19Ni10", "S30403", "SUS304L", "1.4306", "1.4307"}, 1, {}},
        {"321", {"06Cr18Ni11Ti", "0Cr18Ni10Ti", "1Cr18Ni9Ti", "S32168", "SUS321", "1.4541"}, 2, {}},
        {"201", {"12Cr17Mn6Ni5N", "1Cr17Mn6Ni5N", "S35350", "SUS201"}, 3, {}},
        {"202", {"12Cr18Mn9Ni5N", "1Cr18Mn8Ni5N", "S35450", "SUS202"}, 4, {}},
        {"301", {"12Cr17Ni7", "1Cr17Ni7", "S30110", "SUS301", "1.4310"}, 5, {}},
        {"316", {"06Cr17Ni12Mo2", "0Cr17Ni12Mo2", "S31608", "SUS316", "1.4401"}, 6, {}},
        {"316L", {"022Cr17Ni12Mo2", "00Cr17Ni14Mo2", "S31603", "SUS316L", "1.4404"}, 7, {}},
        {"316Ti",
         {"06Cr17Ni12Mo2Ti", "0Cr18Ni12Mo3Ti", "S31668", "SUS316Ti", "1.4571"},
         Group316,
         {}},
        {"317", {"06Cr19Ni13Mo3", "S31708", "SUS317"}, 8, {}},
        {"317L", {"022Cr19Ni13Mo3", "S31703", "SUS317L"}, Group316, {}},
        {"309", {"SUS309"}, 9, {}},
        {"309S", {"06Cr23Ni13", "0Cr23Ni13", "S30908", "SUS309S", "1.4833"}, Group316, {}},
        {"310", {"SUS310"}, 10, {}},
        {"310S", {"06Cr25Ni20", "0Cr25Ni20", "S31008", "SUS310S", "1.4845"}, Group316, {}},
        {"347", {"06Cr18Ni11Nb", "0Cr18Ni11Nb", "S34778", "SUS347", "1.4550"}, Group316, {}},
        {"410", {"12Cr13", "1Cr13", "S41010", "SUS410", "1.4006"}, 11, {}},
        {"420",
         {"20Cr13", "2Cr13", "30Cr13", "3Cr13", "SUS420J1", "SUS420J2", "1.4021", "1.4028"},
         12,
         {}},
        {"430", {"10Cr17", "1Cr17", "S11710", "SUS430", "1.4016"}, 13, {}},
        {"409L", {"022Cr11Ti", "S11163", "SUS409L", "1.4512"}, Group410, {}},
        {"2205",
         {"022Cr22Ni5Mo3N", "022Cr23Ni5Mo3N", "S22053", "S22253", "S31803", "S32205", "SUS329J3L",
          "1.4462"},
         OwnDensity,
         "7.80"},
        {"2507", {"022Cr25Ni7Mo4N", "S25073", "S32750", "1.4410"}, OwnDensity, "7.80"},
        {"904L", {"015Cr21Ni26Mo5Cu2", "N08904", "1.4539"}, OwnDensity, "8.00"},
        {"630",
         {"05Cr17Ni4Cu4Nb", "0Cr17Ni4Cu4Nb", "17-4PH", "S51740", "SUS630", "1.4542"},
         OwnDensity,
         "7.78"},
    };
}

const std::vector<GradeEntry> &table()
{
    static const std::vector<GradeEntry> grades = entries();
    return grades;
}

// Full-width forms as ASCII, blanks dropped, letters in upper case.
std::string key(std::string_view name)
{
    const std::string ascii = FullWidthForms::asAscii(name);
    std::string out;
    out.reserve(ascii.size());
    for (const char c : ascii) {
        if (c == ' ' || c == '\t')
            continue;
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

const std::unordered_map<std::string, std::size_t> &index()
{
    static const std::unordered_map<std::string, std::size_t> byKey = [] {
        std::unordered_map<std::string, std::size_t> keys;
        for (std::size_t i = 0; i < table().size(); ++i) {
            keys.emplace(key(table()[i].canonical), i);
            for (std::string_view alias : table()[i].aliases)
                keys.emplace(key(alias), i);
        }
        return keys;
    }();
    return byKey;
}

} // namespace

std::optional<GradeReading> GradeTable::lookup(std::string_view typed)
{
    std::string name = key(typed);
    auto found = index().find(name);
    if (found == index().end() && name.rfind("SUS", 0) == 0)
        found = index().find(name.substr(3));
    if (found == index().end())
        return std::nullopt;
    const GradeEntry &entry = table()[found->second];
    return GradeReading{entry.canonical, entry.gradeIndex, entry.density};
}

const std::vector<std::string_view> &GradeTable::completions()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const GradeEntry &entry : table())
            all.push_back(entry.canonical);
        for (const GradeEntry &entry : table())
            all.insert(all.end(), entry.aliases.begin(), entry.aliases.end());
        return all;
    }();
    return names;
}

// A square bar 1 mm across weighs the density in kg/m × 10^-3: the density the engine's grade
// factor stands for, so the groups' densities are not a second copy of the engine's figures.
std::string GradeTable::groupDensity(int gradeIndex)
{
    if (gradeIndex < 0 || gradeIndex >= GradeList::Count)
        return {};
    const double density = WeightEngine::UnitWeight(SquareBar, 1, 0, 0, {}, gradeIndex) * 1000;
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), density,
                                      std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

std::string GradeTable::densityOf(const GradeReading &reading)
{
    return reading.gradeIndex >= 0 ? groupDensity(reading.gradeIndex)
                                   : std::string(reading.density);
}

std::string GradeTable::display(std::string_view typed, std::string_view typedDensity)
{
    const auto reading = lookup(typed);
    if (!reading)
        return {};
    const std::size_t begin = typed.find_first_not_of(" \t");
    const std::size_t end = typed.find_last_not_of(" \t");
    const bool densityTyped = typedDensity.find_first_not_of(" \t") != std::string_view::npos;
    const std::string density =
        densityTyped
            ? DecimalArithmetic::canonical(typedDensity).value_or(std::string(typedDensity))
            : densityOf(*reading);
    return std::string(typed.substr(begin, end + 1 - begin)) + " → " +
           std::string(reading->canonical) + "，" + density + " g/cm³";
}

} // namespace tarvello
