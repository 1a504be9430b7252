#pragma once

#include "FontMeasure.h"
#include "QuoteDetails.h"
#include "QuoteSummary.h"
#include "TakeoffList.h"

#include <QLineF>
#include <QPageLayout>
#include <QPainter>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

// The A4 报价单 of a list, painted onto any paged device, so the PDF export and the window's
// print preview show one layout. Data flow: the list's lines with figures → one row each
// (texts from QuoteText), then 合计, the tax rows and 大写 (from QuoteSummary), the 汇总 table and
// the stamp space → a layout pass that measures every item once and breaks them into pages →
// a painting pass: the head block (quote and seller) on the first page, the table's header row
// on every page its rows reach, page numbers on every page.
class QuotePainter
{
public:
    // The quote's page: A4 landscape, 12 mm margins. A device is set to it before paint(),
    // which paints on whatever page the device has.
    static QPageLayout pageLayout();

    // Paints every page. Bad and blank lines are left out. False when painting could not
    // begin on the device.
    static bool paint(QPagedPaintDevice &device, const tarvello::TakeoffList &list,
                      const QuoteDetails &details);

private:
    // What the pages hold, in order; a page breaks only between items.
    enum class ItemKind { Line, Totals, Foot, SummaryHead, SummaryRow, Notice, Stamp };
    struct Item
    {
        ItemKind kind;
        int index; // the list row of a line, the group of a 汇总 row
        qreal height;
        bool cut; // taller than a page: cut at its end, so clipped
    };

    QuotePainter(QPagedPaintDevice &device, const tarvello::TakeoffList &list,
                 const QuoteDetails &details);

    void layOutColumns();
    void collectItems();
    void collectFootItems();
    void addItem(ItemKind kind, int index, qreal height);
    void paginate();
    qreal headerAbove(std::size_t item) const;
    void paintPages();
    void paintPage(std::size_t first, std::size_t end, qreal top);
    void paintItem(const Item &item, int number, qreal y);

    qreal millimetres(qreal mm) const;
    QStringList rowTexts(int listRow, int number) const;
    QStringList totalTexts() const;
    QStringList summaryHeadings() const;
    QStringList summaryTexts(int group) const;
    qreal rowHeight(const QStringList &texts, const FontMeasure &font,
                    const std::vector<qreal> &widths);
    qreal blockHeight(const QStringList &lines, const FontMeasure &font, qreal width);

    // The title and the head block: the quote's facts on the left, the seller's on the right,
    // 备注 below; returns where the table starts.
    qreal firstPageHeader(bool paint);
    qreal headBlock(bool paint, qreal x, qreal width, qreal top, const QStringList &lines,
                    Qt::Alignment alignment);
    QStringList quoteFacts() const;
    QStringList sellerFacts() const;
    void paintLineRow(qreal y, qreal height, const QStringList &texts, bool cut);
    void paintHeaderRow(qreal y);
    void paintTotals(qreal y, qreal height);
    void paintBlock(qreal y, const QStringList &lines, FontMeasure &font);
    void paintSummaryRow(qreal y, qreal height, const QStringList &texts, bool heading);
    void paintStamp(qreal y, qreal height);
    void strokeGrid();
    void paintFooter(int page);
    void flushText();

    QPagedPaintDevice &m_device;
    const tarvello::TakeoffList &m_list;
    const QuoteDetails &m_details;
    const tarvello::QuoteSummary m_summary;
    const std::vector<tarvello::SubtotalGroups::Group> m_groups;
    QPainter m_painter;

    FontMeasure m_titleFont;
    FontMeasure m_detailFont;
    FontMeasure m_sellerFont;
    FontMeasure m_headerFont;
    FontMeasure m_bodyFont;
    FontMeasure m_footerFont;

    qreal m_pageWidth = 0;
    qreal m_bodyHeight = 0; // above the footer
    qreal m_padding = 0;
    std::vector<qreal> m_columnLeft;
    std::vector<qreal> m_columnWidth;
    std::vector<qreal> m_summaryWidth;
    qreal m_headerHeight = 0;
    qreal m_summaryHeaderHeight = 0;
    QStringList m_footLines;
    std::vector<Item> m_items;
    std::vector<std::size_t> m_pageFirstItem;
    int m_exportedLines = 0;

    // The lines table's grid on the page being painted: its top, where its line rows end and
    // where 合计 ends (0 while not on the page), and the rows' bottom rules.
    qreal m_gridTop = -1;
    qreal m_gridLinesEnd = 0;
    qreal m_gridTotalsEnd = 0;
    std::vector<QLineF> m_gridRules;
};
