#include "QuoteText.h"

#include "DecimalText.h"
#include "LineEvaluator.h"

using namespace tarvello;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

std::string QuoteText::sizeText(const TakeoffLine &line, const LineFigures &figures)
{
    std::string written = LineEvaluator::canonicalSizeText(line, figures);
    // Without dimensions to write it from, the 规格 as typed.
    return written.empty() ? std::string(line.field(TakeoffField::SizeText)) : written;
}

QString QuoteText::size(const TakeoffLine &line, const LineFigures &figures)
{
    return QString::fromStdString(sizeText(line, figures));
}

QString QuoteText::priceUnit(const TakeoffLine &line, const LineFigures &figures)
{
    const std::string_view typed = line.field(TakeoffField::PriceUnit);
    return fromUtf8(typed.empty() ? PriceUnit::name(figures.priceUnit) : typed);
}

QString QuoteText::grade(const TakeoffLine &line)
{
    QString text = fromUtf8(line.field(TakeoffField::Grade));
    const std::string_view density = line.field(TakeoffField::Density);
    if (!density.empty())
        text += QStringLiteral(" (%1 g/cm³)").arg(fromUtf8(density));
    return text;
}
