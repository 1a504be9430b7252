#include "QuoteText.h"

#include "DecimalText.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"

#include <array>
#include <optional>

using namespace tarvello;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool inMetres(const std::optional<std::string_view> &caption)
{
    return caption && caption->size() >= 3 && caption->substr(caption->size() - 3) == "(m)";
}

} // namespace

QString QuoteText::grouped(std::string_view canonicalNumber)
{
    const std::size_t sign = !canonicalNumber.empty() && canonicalNumber.front() == '-' ? 1 : 0;
    const std::size_t point = canonicalNumber.find('.');
    const std::size_t integerEnd = point == std::string_view::npos ? canonicalNumber.size() : point;
    for (std::size_t i = sign; i < integerEnd; ++i) {
        if (canonicalNumber[i] < '0' || canonicalNumber[i] > '9')
            return fromUtf8(canonicalNumber);
    }
    std::string text(canonicalNumber.substr(0, sign));
    for (std::size_t i = sign; i < integerEnd; ++i) {
        if (i > sign && (integerEnd - i) % 3 == 0)
            text += ',';
        text += canonicalNumber[i];
    }
    text += canonicalNumber.substr(integerEnd);
    return fromUtf8(text);
}

QString QuoteText::units(WideUnits units, int decimals)
{
    return grouped(DecimalText::format(units, decimals));
}

QString QuoteText::size(const TakeoffLine &line, const LineFigures &figures)
{
    const ShapeLayout *layout = ShapeCatalogue::lookup(figures.shape);
    const std::array<std::optional<std::string_view>, 3> captions{
        layout ? std::optional<std::string_view>(layout->firstCaption) : std::nullopt,
        layout ? layout->secondCaption : std::nullopt,
        layout ? layout->thirdCaption : std::nullopt};
    const std::array<TakeoffField, 3> fields{TakeoffField::Dimension1, TakeoffField::Dimension2,
                                             TakeoffField::Dimension3};
    QString text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view dimension = line.field(fields[i]);
        if (dimension.empty())
            continue;
        if (!text.isEmpty())
            text += QChar(0x00D7);
        text += fromUtf8(dimension);
        if (inMetres(captions[i]))
            text += QLatin1Char('m');
    }
    const std::string_view sectionClass = line.field(TakeoffField::SectionClass);
    if (!sectionClass.empty() && sectionClass != SectionClassList::General)
        text += QLatin1Char(' ') + fromUtf8(sectionClass);
    return text;
}

QString QuoteText::grade(const TakeoffLine &line)
{
    QString text = fromUtf8(line.field(TakeoffField::Grade));
    const std::string_view density = line.field(TakeoffField::Density);
    if (!density.empty())
        text += QStringLiteral(" (%1 g/cm³)").arg(fromUtf8(density));
    return text;
}
