#pragma once

#include "QuoteDetails.h"
#include "TakeoffList.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

// The A4 报价单 of a list, painted onto any paged device, so the PDF export and the window's
// print preview show one layout. Data flow: the list's lines with figures → one row each
// (texts from QuoteText) → a layout pass that measures the rows and breaks them into pages →
// a painting pass: the title, 客户/日期/备注 and the seller on the first page, the table with
// its header row on every page, 合计 after the last line, page numbers on every page.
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
    struct PlacedRow
    {
        int listRow;
        qreal height;
    };

    QuotePainter(QPagedPaintDevice &device, const tarvello::TakeoffList &list,
                 const QuoteDetails &details);

    void layOut();
    void paintPages();

    qreal millimetres(qreal mm) const;
    QStringList rowTexts(int listRow, int number) const;
    QStringList totalTexts() const;
    qreal rowHeight(const QStringList &texts, const QFont &font);
    qreal textHeight(const QString &text, const QFont &font, qreal width);
    qreal totalsRowHeight();
    qreal totalsHeight();
    QString summaryText() const;

    // The title, 客户/日期, the seller and 备注; returns where the table starts.
    qreal firstPageHeader(bool paint);
    void paintRow(qreal y, qreal height, const QStringList &texts, const QFont &font, bool filled);
    void paintTotals(qreal y);
    void paintFooter(int page);

    QPagedPaintDevice &m_device;
    const tarvello::TakeoffList &m_list;
    const QuoteDetails &m_details;
    QPainter m_painter;

    QFont m_titleFont;
    QFont m_detailFont;
    QFont m_sellerFont;
    QFont m_headerFont;
    QFont m_bodyFont;
    QFont m_footerFont;

    qreal m_pageWidth = 0;
    qreal m_bodyHeight = 0; // above the footer
    qreal m_padding = 0;
    std::vector<qreal> m_columnLeft;
    std::vector<qreal> m_columnWidth;
    qreal m_headerHeight = 0;
    std::vector<PlacedRow> m_rows;
    std::vector<std::size_t> m_pageFirstRow;
    int m_exportedLines = 0;
};
