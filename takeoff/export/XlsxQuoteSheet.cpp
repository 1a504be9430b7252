#include "XlsxQuoteSheet.h"

#include "DecimalText.h"
#include "PriceUnit.h"
#include "QuoteTax.h"
#include "QuoteText.h"
#include "TakeoffColumns.h"
#include "XlsxFormats.h"
#include "XlsxNumbers.h"
#include "XlsxReference.h"

#include <xlsxwriter.h>

#include <array>
#include <optional>
#include <tuple>

using namespace tarvello;

namespace {

constexpr int WeightDecimals = 4;
constexpr int AmountDecimals = 2;
constexpr int LengthDecimals = 3;
constexpr int PriceDecimals = 4;
constexpr int PercentDecimals = 2;
constexpr lxw_row_t StampRowHeight = 48;
constexpr std::uint8_t A4Paper = 9; // libxlsxwriter's paper index

XlsxQuoteSheet::Pricing pricingOf(const LineFigures &figures)
{
    XlsxQuoteSheet::Pricing pricing;
    pricing.charge = figures.isCharge();
    if (figures.hasWeighedWeight())
        pricing.weighedWeight = figures.weighedWeight;
    pricing.unit = figures.priceUnit;
    return pricing;
}

// The 计价单位 as the line wrote it (元/支 stays 元/支), else the name of its kind.
std::string_view priceUnitText(const TakeoffLine &line, const XlsxQuoteSheet::Pricing &pricing)
{
    const std::string_view typed = QuoteSummary::groupShape(line.field(TakeoffField::PriceUnit));
    return typed.empty() ? PriceUnit::name(pricing.unit) : typed;
}

// A head item on one line: the seller's contact may have several.
std::string oneLine(const QString &text)
{
    QString joined = text.trimmed();
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    joined.replace(QLatin1Char('\n'), QStringLiteral("  "));
    return joined.toStdString();
}

// A rate in 1/100 % as the labels and formulas show it: "13", "6.5", "13.75".
std::string rateText(std::int32_t rate)
{
    std::string text = DecimalText::format(rate, PercentDecimals);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

int decimalsOf(std::string_view typed, int otherwise)
{
    XlsxNumbers::Typed number;
    return XlsxNumbers::parseTyped(typed, number) ? number.decimals : otherwise;
}

} // namespace

XlsxQuoteSheet::XlsxQuoteSheet(lxw_workbook *workbook, XlsxFormats &formats,
                               const QuoteDetails &details, std::string &error)
    : m_formats(formats)
    , m_details(details)
    , m_cells(workbook_add_worksheet(workbook, Name), ColumnCount, error)
{
    writeHead();
    writeHeader();
    setUpPages();
}

void XlsxQuoteSheet::writeHead()
{
    m_cells.text(m_nextRow++, Number, Name, m_formats.title(), false);
    const QuoteDetails &d = m_details;
    const SellerBlock &seller = d.seller;
    const QString &validity = d.validity.isEmpty() ? seller.validity : d.validity;
    writeHeadRow({{"报价单号", d.number}, {"日期", d.date}, {"有效期", validity}});
    writeHeadRow({{"客户", d.customer}, {"联系人", d.customerContact}, {"电话", d.customerPhone}});
    writeHeadRow({{"交货期", d.delivery}, {"付款方式", d.payment}});
    writeHeadRow({{"备注", d.note}});
    writeHeadRow({{"报价方", seller.company}, {"联系方式", seller.contact}});
    writeHeadRow({{"开户行", seller.bank}, {"账号", seller.account}, {"税号", seller.taxNumber}});
    ++m_nextRow; // a blank row before the lines
}

void XlsxQuoteSheet::writeHeadRow(const std::vector<LabelledText> &items)
{
    // Up to three items a row, each running on over the empty cells to its right.
    static constexpr std::array<int, 3> Columns{Number, Length, WeighedWeight};
    std::size_t placed = 0;
    for (const auto &[label, value] : items) {
        if (value.trimmed().isEmpty())
            continue;
        m_cells.text(m_nextRow, Columns[placed++], std::string(label) + "：" + oneLine(value),
                     m_formats.text(), false);
    }
    if (placed > 0)
        ++m_nextRow;
}

void XlsxQuoteSheet::writeHeader()
{
    const auto header = [](TakeoffField field) {
        return TakeoffColumns::header(field);
    };
    const std::array<std::string_view, ColumnCount> titles{
        "序号",
        header(TakeoffField::Shape),
        header(TakeoffField::Grade),
        "规格(mm)",
        header(TakeoffField::Finish),
        header(TakeoffField::Length),
        header(TakeoffField::Pieces),
        header(TakeoffField::UnitWeight),
        header(TakeoffField::PieceWeight),
        header(TakeoffField::TotalWeight),
        header(TakeoffField::WeighedWeight),
        header(TakeoffField::UnitPrice),
        header(TakeoffField::PriceUnit),
        header(TakeoffField::Amount),
        header(TakeoffField::Remark),
        "计价重量(kg)",
        "汇总牌号",
    };
    for (int column = 0; column < ColumnCount; ++column)
        m_cells.text(m_nextRow, column, titles[static_cast<std::size_t>(column)],
                     m_formats.header());
    m_firstLineRow = ++m_nextRow;
    m_lastGoodsRow = m_firstLineRow - 1;
}

void XlsxQuoteSheet::setUpPages()
{
    lxw_worksheet *sheet = m_cells.sheet();
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, A4Paper);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, m_firstLineRow - 1, m_firstLineRow - 1);
    worksheet_set_footer(sheet, "&C第 &P 页，共 &N 页");
    worksheet_set_margins(sheet, 0.4, 0.4, 0.6, 0.7);
}

void XlsxQuoteSheet::writeLine(const TakeoffLine &line, const LineFigures &figures,
                               std::string_view groupGrade)
{
    if (pricingOf(figures).charge)
        m_charges.emplace_back(line, figures);
    else
        writeGoods(line, figures, groupGrade);
}

void XlsxQuoteSheet::writeTexts(const TakeoffLine &line, const LineFigures &figures)
{
    const unsigned row = m_nextRow;
    ++m_number;
    m_cells.number(row, Number, static_cast<double>(m_number), m_formats.number(0),
                   XlsxNumbers::width(m_number, 0));
    // As 汇总 matches it.
    m_cells.text(row, Shape, QuoteSummary::groupShape(line.field(TakeoffField::Shape)),
                 m_formats.text());
    m_cells.text(row, Grade, QuoteText::grade(line).toStdString(), m_formats.text());
    m_cells.text(row, Size, QuoteText::sizeText(line, figures), m_formats.text());
    m_cells.text(row, Finish, line.field(TakeoffField::Finish), m_formats.text());
    m_cells.text(row, Remark, line.field(TakeoffField::Remark), m_formats.text());
    if (figures.pieces > 0)
        m_cells.number(row, Pieces, figures.pieces, m_formats.number(0),
                       XlsxNumbers::width(figures.pieces, 0));
}

void XlsxQuoteSheet::writeLength(const TakeoffLine &line, const LineFigures &figures)
{
    if (figures.lengthMillimetres <= 0)
        return;
    // A computed length shows its whole millimetres; a typed one its own decimals.
    const int decimals = figures.lengthComputed()
                             ? LengthDecimals
                             : decimalsOf(line.field(TakeoffField::Length), LengthDecimals);
    m_cells.number(m_nextRow, Length, XlsxNumbers::value(figures.lengthMillimetres, 3),
                   m_formats.number(decimals),
                   XlsxNumbers::width(figures.lengthMillimetres, LengthDecimals));
}

void XlsxQuoteSheet::startFormula(const char *function)
{
    m_formula = '=';
    m_formula += function;
    m_formula += '(';
}

void XlsxQuoteSheet::appendCell(int column, unsigned row)
{
    XlsxReference::appendCell(m_formula, column, row);
}

void XlsxQuoteSheet::appendSum(int column, unsigned first, unsigned last)
{
    m_formula += "SUM(";
    appendCell(column, first);
    m_formula += ':';
    appendCell(column, last);
    m_formula += ')';
}

void XlsxQuoteSheet::writeWeights(const LineFigures &figures, const Pricing &pricing)
{
    const unsigned row = m_nextRow;
    lxw_format *format = m_formats.number(WeightDecimals);
    const auto width = [](WideUnits units) {
        return XlsxNumbers::width(units, WeightDecimals);
    };
    const WideUnits totalWeight = figures.totalWeight();
    m_cells.number(row, UnitWeight, XlsxNumbers::value(figures.unitWeight, WeightDecimals), format,
                   width(figures.unitWeight));
    if (figures.pieces > 0) {
        // 单件重 = ROUND(单重 × 长度, 4), 总重 = ROUND(单件重 × 件数, 4).
        for (const auto &[column, factors, units] :
             {std::tuple{PieceWeight, std::pair{UnitWeight, Length},
                         WideUnits(figures.pieceWeight)},
              std::tuple{TotalWeight, std::pair{PieceWeight, Pieces}, totalWeight}}) {
            startFormula("ROUND");
            appendCell(factors.first, row);
            m_formula += '*';
            appendCell(factors.second, row);
            m_formula += ",4)";
            m_cells.formula(row, column, m_formula, format,
                            XlsxNumbers::value(units, WeightDecimals), width(units));
        }
    } else {
        // A weight line's 总重 is its 目标重量.
        m_cells.number(row, TotalWeight, XlsxNumbers::value(totalWeight, WeightDecimals), format,
                       width(totalWeight));
    }
    // 计价重量: 过磅重量 where given (a number, as weighed), else 总重.
    if (pricing.weighedWeight)
        m_cells.number(row, WeighedWeight,
                       XlsxNumbers::value(*pricing.weighedWeight, WeightDecimals), format,
                       width(*pricing.weighedWeight));
    const WideUnits pricingWeight = pricing.weighedWeight.value_or(totalWeight);
    m_formula = '=';
    appendCell(pricing.weighedWeight ? WeighedWeight : TotalWeight, row);
    m_cells.formula(row, PricingWeight, m_formula, format,
                    XlsxNumbers::value(pricingWeight, WeightDecimals), 0);
}

void XlsxQuoteSheet::writePrice(const TakeoffLine &line, const LineFigures &figures,
                                const Pricing &pricing)
{
    if (!figures.hasAmount)
        return;
    const unsigned row = m_nextRow;
    const int decimals = decimalsOf(line.field(TakeoffField::UnitPrice), PriceDecimals);
    m_cells.number(row, UnitPrice, XlsxNumbers::value(figures.unitPrice, PriceDecimals),
                   m_formats.number(decimals),
                   XlsxNumbers::width(figures.unitPrice, PriceDecimals));
    m_cells.text(row, PriceUnitColumn, priceUnitText(line, pricing), m_formats.text());
    // 金额 by the line's unit, one rounding at the end.
    startFormula("ROUND");
    switch (pricing.unit) {
    case PriceUnit::Kind::PerKilogram:
    case PriceUnit::Kind::PerTonne:
        appendCell(pricing.weighedWeight ? WeighedWeight : TotalWeight, row);
        m_formula += '*';
        break;
    case PriceUnit::Kind::PerMetre:
        if (figures.pieces > 0) {
            appendCell(Pieces, row);
            m_formula += '*';
        }
        appendCell(Length, row);
        m_formula += '*';
        break;
    case PriceUnit::Kind::PerPiece:
        if (figures.pieces > 0) {
            appendCell(Pieces, row);
            m_formula += '*';
        }
        break;
    }
    appendCell(UnitPrice, row);
    if (pricing.unit == PriceUnit::Kind::PerTonne)
        m_formula += "/1000";
    m_formula += ",2)";
    writeAmount(row, m_formula, figures.amount(), false);
}

void XlsxQuoteSheet::writeAmount(unsigned row, const std::string &formula, WideUnits amount,
                                 bool total)
{
    m_cells.formula(
        row, Amount, formula,
        total ? m_formats.totalNumber(AmountDecimals) : m_formats.number(AmountDecimals),
        XlsxNumbers::value(amount, AmountDecimals), XlsxNumbers::width(amount, AmountDecimals));
}

void XlsxQuoteSheet::writeGoods(const TakeoffLine &line, const LineFigures &figures,
                                std::string_view groupGrade)
{
    const Pricing pricing = pricingOf(figures);
    writeTexts(line, figures);
    writeLength(line, figures);
    writeWeights(figures, pricing);
    writePrice(line, figures, pricing);
    m_cells.text(m_nextRow, GroupGrade, groupGrade, nullptr, false);
    m_pieces += figures.pieces;
    m_lastGoodsRow = m_nextRow++;
}

void XlsxQuoteSheet::writeCharge(const TakeoffLine &line, const LineFigures &figures)
{
    const Pricing pricing = pricingOf(figures);
    writeTexts(line, figures);
    writeLength(line, figures);
    writePrice(line, figures, pricing);
    ++m_nextRow;
}

void XlsxQuoteSheet::finish(const QuoteSummary &summary)
{
    for (const auto &[line, figures] : m_charges)
        writeCharge(line, figures);
    m_charges.clear();
    writeTotals(summary);
    m_cells.applyWidths(PricingWeight);
}

void XlsxQuoteSheet::label(unsigned row, const std::string &text)
{
    // Right-aligned beside the figure, running on over the empty cells to its left.
    m_cells.text(row, PriceUnitColumn, text, m_formats.label(), false);
}

void XlsxQuoteSheet::writeTotals(const QuoteSummary &summary)
{
    const QuoteTotals &totals = summary.totals();
    const unsigned row = m_nextRow++;
    const bool hasGoods = m_lastGoodsRow >= m_firstLineRow;
    const char *title = m_details.taxMode == QuoteTax::Mode::Inclusive   ? "合计（含税）"
                        : m_details.taxMode == QuoteTax::Mode::Exclusive ? "合计（不含税）"
                                                                         : "合计";
    for (int column = Number; column <= Remark; ++column)
        m_cells.blank(row, column, m_formats.totalLabel());
    m_cells.text(row, Number, title, m_formats.totalLabel(), false);
    const auto sum = [&](int column, WideUnits units, int decimals) {
        lxw_format *format = m_formats.totalNumber(decimals);
        const int width = XlsxNumbers::width(units, decimals);
        if (!hasGoods)
            return m_cells.number(row, column, 0, format, width);
        m_formula = '=';
        appendSum(column, m_firstLineRow, m_lastGoodsRow);
        m_cells.formula(row, column, m_formula, format, XlsxNumbers::value(units, decimals), width);
    };
    sum(Pieces, m_pieces, 0);
    sum(TotalWeight, totals.theoreticalWeight(), WeightDecimals);
    sum(PricingWeight, totals.pricingWeight(), WeightDecimals);
    if (totals.weighedLines() > 0)
        sum(WeighedWeight, totals.weighedWeight(), WeightDecimals);
    // 合计 never falls below 0, whatever the discounts.
    if (row > m_firstLineRow) {
        startFormula("MAX");
        m_formula += "0,";
        appendSum(Amount, m_firstLineRow, row - 1);
        m_formula += ')';
        writeAmount(row, m_formula, totals.total(), true);
    } else {
        m_cells.number(row, Amount, 0, m_formats.totalNumber(AmountDecimals), 4);
    }
    if (totals.weighedLines() > 0)
        writeWeighing(totals, row);
    writeTax(summary, row);
    writeCapitals(summary);
    writeStamp();
}

void XlsxQuoteSheet::writeWeighing(const QuoteTotals &totals, unsigned totalRow)
{
    // 计价重量 of all goods, and 磅差 of the weighed lines against their theoretical weight.
    unsigned row = m_nextRow++;
    m_cells.text(row, PieceWeight, "计价重量", m_formats.label(), false);
    m_formula = '=';
    appendCell(PricingWeight, totalRow);
    m_cells.formula(row, TotalWeight, m_formula, m_formats.number(WeightDecimals),
                    XlsxNumbers::value(totals.pricingWeight(), WeightDecimals),
                    XlsxNumbers::width(totals.pricingWeight(), WeightDecimals));
    const std::optional<WideUnits> difference = totals.weighingDifference();
    if (!difference)
        return;
    // Σ 总重 of the weighed lines: those whose 过磅重量 is not empty.
    std::string weighedTheoretical = "SUMPRODUCT((";
    XlsxReference::appendCell(weighedTheoretical, WeighedWeight, m_firstLineRow);
    weighedTheoretical += ':';
    XlsxReference::appendCell(weighedTheoretical, WeighedWeight, m_lastGoodsRow);
    weighedTheoretical += "<>\"\")*";
    XlsxReference::appendCell(weighedTheoretical, TotalWeight, m_firstLineRow);
    weighedTheoretical += ':';
    XlsxReference::appendCell(weighedTheoretical, TotalWeight, m_lastGoodsRow);
    weighedTheoretical += ')';
    row = m_nextRow++;
    m_cells.text(row, TotalWeight, "磅差", m_formats.label(), false);
    startFormula("ROUND");
    m_formula += '(';
    appendCell(WeighedWeight, totalRow);
    m_formula += '-' + weighedTheoretical + ")/" + weighedTheoretical + "*100,2)";
    m_cells.formula(row, WeighedWeight, m_formula,
                    m_formats.custom(XlsxNumbers::pattern(PercentDecimals) + "\"%\"", false),
                    XlsxNumbers::value(*difference, PercentDecimals), 8);
}

void XlsxQuoteSheet::writeTax(const QuoteSummary &summary, unsigned totalRow)
{
    const QuoteTax::Mode mode = summary.settings().taxMode;
    const Checked<QuoteTax::Figures> tax = summary.tax();
    if (mode == QuoteTax::Mode::None || !tax.ok())
        return;
    const std::string rate = rateText(summary.settings().taxRate);
    const std::string taxLabel = "税额（税率 " + rate + "%）";
    const unsigned first = m_nextRow;
    const auto row = [&](const std::string &text, WideUnits amount) {
        label(m_nextRow, text);
        writeAmount(m_nextRow++, m_formula, amount, false);
    };
    if (mode == QuoteTax::Mode::Inclusive) {
        // 不含税金额 = ROUND(Σ ÷ (1 + r), 2), 税额 = Σ − 不含税金额, 价税合计 = Σ.
        startFormula("ROUND");
        appendCell(Amount, totalRow);
        m_formula += "/(1+" + rate + "/100),2)";
        row("不含税金额", tax.value.amountExcludingTax);
        m_formula = '=';
        appendCell(Amount, totalRow);
        m_formula += '-';
        appendCell(Amount, first);
        row(taxLabel, tax.value.taxAmount);
        m_formula = '=';
        appendCell(Amount, totalRow);
    } else {
        // 税额 = ROUND(Σ × r, 2), 价税合计 = Σ + 税额.
        startFormula("ROUND");
        appendCell(Amount, totalRow);
        m_formula += "*" + rate + "/100,2)";
        row(taxLabel, tax.value.taxAmount);
        m_formula = '=';
        appendCell(Amount, totalRow);
        m_formula += '+';
        appendCell(Amount, first);
    }
    row("价税合计", tax.value.amountIncludingTax);
}

void XlsxQuoteSheet::writeCapitals(const QuoteSummary &summary)
{
    // A text, so it cannot follow an edit: it says which amount it was written for.
    const std::optional<std::string> capitals = summary.capitals();
    const std::string text =
        "合计金额（大写）：" + (capitals ? *capitals + "（按导出时金额）" : summary.capitalsText());
    m_cells.text(m_nextRow++, Number, text, m_formats.bold(), false);
}

void XlsxQuoteSheet::writeStamp()
{
    ++m_nextRow;
    const unsigned row = m_nextRow++;
    worksheet_set_row(m_cells.sheet(), row, StampRowHeight, nullptr);
    m_cells.text(row, Number, "报价方（盖章）：", m_formats.bold(), false);
    m_cells.text(row, TotalWeight, "客户确认（签字/盖章）：", m_formats.bold(), false);
}
