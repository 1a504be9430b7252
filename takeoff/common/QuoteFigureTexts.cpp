#include "QuoteFigureTexts.h"

#include "DecimalText.h"
#include "RmbCapitals.h"
#include "TakeoffTotals.h"
#include "UnitsRounding.h"

using namespace tarvello;

namespace {

constexpr int WeightDecimals = 4;
constexpr int AmountDecimals = 2;
constexpr int PercentDecimals = 2;

} // namespace

QList<QuoteFigure> QuoteFigureTexts::weights(const QuoteSummary &summary, const Format &format)
{
    const QuoteTotals &totals = summary.totals();
    const WideUnits tonnes = UnitsRounding::divideHalfUp(totals.theoreticalWeight(), 10'000);
    QList<QuoteFigure> figures{
        {QStringLiteral("理论重量"), format(totals.theoreticalWeight(), WeightDecimals),
         QStringLiteral("kg（%1 t）").arg(format(tonnes, TakeoffTotals::TonnesDecimals))}};
    if (totals.weighedLines() == 0)
        return figures;
    figures.append({QStringLiteral("过磅重量"), format(totals.weighedWeight(), WeightDecimals),
                    QStringLiteral("kg")});
    figures.append({QStringLiteral("计价重量"), format(totals.pricingWeight(), WeightDecimals),
                    QStringLiteral("kg")});
    if (const std::optional<WideUnits> difference = totals.weighingDifference()) {
        const QString sign = *difference > 0 ? QStringLiteral("+") : QString();
        figures.append({QStringLiteral("磅差"), sign + format(*difference, PercentDecimals),
                        QStringLiteral("%")});
    }
    return figures;
}

QList<QuoteFigure> QuoteFigureTexts::amounts(const QuoteSummary &summary, const Format &format)
{
    const QString yuan = QStringLiteral("元");
    QList<QuoteFigure> figures{
        {QStringLiteral("金额合计"), format(summary.totals().total(), AmountDecimals), yuan}};
    const QuoteSummary::Settings &settings = summary.settings();
    const Checked<QuoteTax::Figures> tax = summary.tax();
    if (settings.taxMode == QuoteTax::Mode::None || !tax.ok())
        return figures;
    if (settings.taxMode == QuoteTax::Mode::Inclusive)
        figures.append({QStringLiteral("不含税金额"),
                        format(tax.value.amountExcludingTax, AmountDecimals), yuan});
    figures.append({QStringLiteral("税额（%1）").arg(rateText(settings.taxRate)),
                    format(tax.value.taxAmount, AmountDecimals), yuan});
    figures.append(
        {QStringLiteral("价税合计"), format(tax.value.amountIncludingTax, AmountDecimals), yuan});
    return figures;
}

QString QuoteFigureTexts::capitalsLine(const QuoteSummary &summary)
{
    const std::optional<std::string> capitals = summary.capitals();
    if (!capitals)
        return QStringLiteral("合计金额（大写）：") +
               QString::fromUtf8(RmbCapitals::tooLargeNotice().data(),
                                 static_cast<qsizetype>(RmbCapitals::tooLargeNotice().size()));
    return QStringLiteral("合计金额（大写）：") + QString::fromStdString(*capitals);
}

QString QuoteFigureTexts::rateText(std::int32_t rate)
{
    QString text = QString::fromStdString(DecimalText::format(rate, PercentDecimals));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QLatin1Char('%');
}

QString QuoteFigureTexts::modeName(QuoteTax::Mode mode)
{
    switch (mode) {
    case QuoteTax::Mode::Inclusive:
        return QStringLiteral("含税");
    case QuoteTax::Mode::Exclusive:
        return QStringLiteral("不含税");
    case QuoteTax::Mode::None:
        break;
    }
    return QStringLiteral("不计税");
}

QString QuoteFigureTexts::joined(const QList<QuoteFigure> &figures)
{
    QStringList parts;
    for (const QuoteFigure &figure : figures)
        parts << QStringLiteral("%1 %2 %3").arg(figure.label, figure.value, figure.unit);
    return parts.join(QStringLiteral("　　"));
}
