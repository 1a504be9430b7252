#include "WeightEngine.h"

#include "NumberFormat.h"
#include "SectionClassList.h"

#include <iterator>

namespace tarvello {

namespace {

struct SectionCoefficients
{
    double general;
    double a;
    double b;
    double c;
};

constexpr SectionCoefficients ChannelCoefficients{3.26, 3.26, 2.44, 2.24};
constexpr SectionCoefficients IBeamCoefficients{3.34, 3.34, 2.65, 2.26};

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A blank class gives 0 like any unknown one; the class is compared untrimmed and exactly, so
// " a" or "A" do not count as "a".
double sectionCoefficient(std::string_view sectionClass, const SectionCoefficients &column)
{
    if (isBlank(sectionClass))
        return 0;
    if (sectionClass == SectionClassList::General)
        return column.general;
    if (sectionClass == "a")
        return column.a;
    if (sectionClass == "b")
        return column.b;
    if (sectionClass == "c")
        return column.c;
    return 0;
}

// Grades 0-5 keep the value, 6-10 and 11-13 scale it; any other index keeps it too. A factor of
// exactly 1 leaves every double unchanged, so one table lookup replaces two unpredictable
// range tests.
double gradeFactorApplied(double value, int grade)
{
    static constexpr double factors[] = {1.0,    1.0,    1.0,    1.0,    1.0,    1.0,    1.0063,
                                         1.0063, 1.0063, 1.0063, 1.0063, 0.9773, 0.9773, 0.9773};
    const auto index = static_cast<unsigned>(grade);
    return index < std::size(factors) ? value * factors[index] : value;
}

// Each expression keeps the left-to-right order in which the weights are defined; the core is
// built without floating-point contraction so the results are bit-for-bit reproducible. Only
// channel and I-beam look at the section class.
double baseUnitWeight(int shape, double first, double second, double third,
                      std::string_view sectionClass)
{
    switch (shape) {
    case RoundBar:
        return 0.00623 * first * first;
    case SquareBar:
        return 0.00793 * first * first;
    case HexagonBar:
        return 0.0068674 * first * first;
    case OctagonBar:
        return 0.006569 * first * first;
    case FlatBar:
        return 0.00793 * first * second;
    case EqualAngle:
        return (first + first - second) * 0.00793 * second;
    case UnequalAngle:
        return (first + third - second) * 0.00793 * second;
    case SeamlessPipe:
        return (first - second) * 0.02491 * second;
    case Channel:
    case IBeam: {
        const double k = sectionCoefficient(sectionClass, shape == Channel ? ChannelCoefficients
                                                                           : IBeamCoefficients);
        return ((third - second) * k + first) * 0.00793 * second;
    }
    case Plate:
        return 0.00793 * first * second * 1000;
    case RectangularTube:
        return (2 * first + 2 * third - 4 * second) * 0.00793 * second;
    default:
        return 0;
    }
}

} // namespace

double WeightEngine::UnitWeight(int shape, double first, double second, double third,
                                std::string_view sectionClass, int grade)
{
    return gradeFactorApplied(baseUnitWeight(shape, first, second, third, sectionClass), grade);
}

double WeightEngine::TotalWeight(std::string_view shownUnitWeight, double lengthMetres,
                                 const NumberFormat &format)
{
    const double unitWeight = format.parse(shownUnitWeight).value_or(0.0);
    return unitWeight * lengthMetres;
}

} // namespace tarvello
