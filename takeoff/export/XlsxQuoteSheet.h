#pragma once

#include "LineFigures.h"
#include "PriceUnit.h"
#include "QuoteDetails.h"
#include "QuoteSummary.h"
#include "TakeoffLine.h"
#include "XlsxCellWriter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct lxw_workbook;
class XlsxFormats;

// The sheet 报价单, a quote that can be sent: the head (number, customer, dates, terms, the
// seller with bank and tax number), the lines with 规格 and 表面, 合计, the tax rows, 大写 and
// the stamp space, on A4 landscape one page wide with the header row on every page. Line
// figures are formulas storing the program's exact figures (only 单重 stays a value), so a price
// edited in Excel follows through to 合计 and tax; charges come after the goods.
class XlsxQuoteSheet
{
public:
    static constexpr const char *Name = "报价单";
    // Rows the sheet holds besides its lines, at most: head, header, 合计, tax, 大写, stamp.
    static constexpr long long RowsBesideLines = 32;

    enum Column {
        Number,
        Shape,
        Grade,
        Size,
        Finish,
        Length,
        Pieces,
        UnitWeight,
        PieceWeight,
        TotalWeight,
        WeighedWeight,
        UnitPrice,
        PriceUnitColumn,
        Amount,
        Remark,
        PricingWeight, // hidden: 计价重量 of a goods line, what 汇总 adds up
        GroupGrade,    // hidden, with subtotals by 牌号: the canonical grade 汇总 matches
        ColumnCount
    };

    // The goods lines' rows, which 汇总 adds up (none when last < first).
    struct GoodsRows
    {
        unsigned first = 0;
        unsigned last = 0;
    };

    // How a line is priced and what it holds, as its figures say.
    struct Pricing
    {
        bool charge = false;
        std::optional<tarvello::WideUnits> weighedWeight; // 过磅重量, 1/10000 kg, where given
        tarvello::PriceUnit::Kind unit = tarvello::PriceUnit::Kind::PerKilogram;
    };

    XlsxQuoteSheet(lxw_workbook *workbook, XlsxFormats &formats, const QuoteDetails &details,
                   std::string &error);

    // A goods line is written at once, a charge after the goods. groupGrade: the canonical
    // grade 汇总 matches it by (with subtotals by 牌号).
    void writeLine(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures,
                   std::string_view groupGrade);
    // The charges, 合计, tax, 大写, the stamp space and the column widths.
    void finish(const tarvello::QuoteSummary &summary);

    GoodsRows goodsRows() const { return {m_firstLineRow, m_lastGoodsRow}; }

private:
    using LabelledText = std::pair<const char *, QString>;
    void writeHead();
    void writeHeadRow(const std::vector<LabelledText> &items);
    void writeHeader();
    void setUpPages();
    void writeGoods(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures,
                    std::string_view groupGrade);
    void writeCharge(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    void writeTexts(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    void writePrice(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures,
                    const Pricing &pricing);
    void writeWeights(const tarvello::LineFigures &figures, const Pricing &pricing);
    void writeLength(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    void writeTotals(const tarvello::QuoteSummary &summary);
    void writeWeighing(const tarvello::QuoteTotals &totals, unsigned totalRow);
    void writeTax(const tarvello::QuoteSummary &summary, unsigned totalRow);
    void writeCapitals(const tarvello::QuoteSummary &summary);
    void writeStamp();
    void writeAmount(unsigned row, const std::string &formula, tarvello::WideUnits amount,
                     bool total);
    void label(unsigned row, const std::string &text);
    // Starts m_formula as "=FUNCTION(".
    void startFormula(const char *function);
    void appendCell(int column, unsigned row);
    void appendSum(int column, unsigned first, unsigned last);

    XlsxFormats &m_formats;
    QuoteDetails m_details;
    XlsxCellWriter m_cells;
    unsigned m_nextRow = 0;
    unsigned m_firstLineRow = 0;
    unsigned m_lastGoodsRow = 0;
    long long m_number = 0;           // 序号 of the last line written
    tarvello::WideUnits m_pieces = 0; // Σ 件数 of the goods written
    std::vector<std::pair<tarvello::TakeoffLine, tarvello::LineFigures>> m_charges;
    std::string m_formula;
};
