#include "QuotePainter.h"

#include "LineEvaluator.h"
#include "QuoteText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <optional>

using namespace tarvello;

namespace {

// The quote's own columns beside the list's.
enum class OwnColumn { None, Number, Size };

// A column of the quote: one of the list's (its heading and its figures from TakeoffColumns)
// or one of the quote's own (序号, and 规格 made of the dimensions).
struct QuoteColumn
{
    std::optional<TakeoffField> field;
    OwnColumn own;
    qreal widthMm; // on A4 landscape within the margins; the last column takes the rest
};

constexpr std::array<QuoteColumn, 12> Columns{{
    {std::nullopt, OwnColumn::Number, 10},
    {TakeoffField::Shape, OwnColumn::None, 20},
    {TakeoffField::Grade, OwnColumn::None, 22},
    {std::nullopt, OwnColumn::Size, 34},
    {TakeoffField::Length, OwnColumn::None, 17},
    {TakeoffField::Pieces, OwnColumn::None, 14},
    {TakeoffField::UnitWeight, OwnColumn::None, 19},
    {TakeoffField::PieceWeight, OwnColumn::None, 21},
    {TakeoffField::TotalWeight, OwnColumn::None, 25},
    {TakeoffField::UnitPrice, OwnColumn::None, 19},
    {TakeoffField::Amount, OwnColumn::None, 26},
    {TakeoffField::Remark, OwnColumn::None, 0},
}};

constexpr std::size_t columnOf(TakeoffField field)
{
    std::size_t index = 0;
    while (index < Columns.size() && Columns[index].field != field)
        ++index;
    return index;
}

// 合计's label spans the columns before 长度 (序号 to 规格).
constexpr std::size_t LabelColumns = columnOf(TakeoffField::Length);

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString title(const QuoteColumn &column)
{
    if (column.field)
        return fromUtf8(TakeoffColumns::header(*column.field));
    return column.own == OwnColumn::Number ? QStringLiteral("序号") : QStringLiteral("规格(mm)");
}

bool isNumber(const QuoteColumn &column)
{
    if (column.field)
        return TakeoffColumns::column(*column.field).reading != TakeoffColumns::Reading::Text;
    return column.own == OwnColumn::Number;
}

QStringList titles()
{
    QStringList texts;
    for (const QuoteColumn &column : Columns)
        texts << title(column);
    return texts;
}

constexpr qreal MarginMm = 12;
constexpr qreal FooterMm = 8;
constexpr qreal PaddingMm = 1.2;

// Faces whose PDF text maps back to the characters drawn (search and copy work); Noto CJK's
// map turns some characters into look-alike radicals, so it is not asked for.
QFont quoteFont(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QStringList songFamilies()
{
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun"), QStringLiteral("宋体"),
            QStringLiteral("WenQuanYi Zen Hei")};
}

QStringList heiFamilies()
{
    return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("SimHei"), QStringLiteral("黑体"),
            QStringLiteral("AR PL UMing CN")};
}

QTextOption wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

QPageLayout QuotePainter::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

bool QuotePainter::paint(QPagedPaintDevice &device, const TakeoffList &list,
                         const QuoteDetails &details)
{
    QuotePainter quote(device, list, details);
    if (!quote.m_painter.isActive())
        return false;
    quote.layOut();
    quote.paintPages();
    return quote.m_painter.end();
}

QuotePainter::QuotePainter(QPagedPaintDevice &device, const TakeoffList &list,
                           const QuoteDetails &details)
    : m_device(device)
    , m_list(list)
    , m_details(details)
    , m_painter(&device)
    , m_titleFont(quoteFont(heiFamilies(), 20, true))
    , m_detailFont(quoteFont(songFamilies(), 10, false))
    , m_sellerFont(quoteFont(heiFamilies(), 11, true))
    , m_headerFont(quoteFont(heiFamilies(), 9, true))
    , m_bodyFont(quoteFont(songFamilies(), 9, false))
    , m_footerFont(quoteFont(songFamilies(), 8, false))
{
}

qreal QuotePainter::millimetres(qreal mm) const
{
    return mm * m_device.logicalDpiX() / 25.4;
}

void QuotePainter::layOut()
{
    m_pageWidth = m_device.width();
    m_bodyHeight = m_device.height() - millimetres(FooterMm);
    m_padding = millimetres(PaddingMm);

    // The columns keep their proportions on whatever width the device gives.
    qreal fixedMm = 0;
    for (const QuoteColumn &column : Columns)
        fixedMm += column.widthMm;
    const qreal designWidth = millimetres(pageLayout().paintRect(QPageLayout::Millimeter).width());
    const qreal scale = m_pageWidth / designWidth;
    qreal left = 0;
    for (const QuoteColumn &column : Columns) {
        const qreal width = column.widthMm > 0 ? millimetres(column.widthMm) * scale
                                               : m_pageWidth - millimetres(fixedMm) * scale;
        m_columnLeft.push_back(left);
        m_columnWidth.push_back(width);
        left += width;
    }

    m_headerHeight = rowHeight(titles(), m_headerFont);

    // A row taller than a page is cut at the page rather than pushed on for ever.
    const qreal tallest = m_bodyHeight - m_headerHeight;
    for (int row = 0; row < m_list.size(); ++row) {
        if (!m_list.figures(row).isValid())
            continue;
        ++m_exportedLines;
        m_rows.push_back(
            {row, std::min(tallest, rowHeight(rowTexts(row, m_exportedLines), m_bodyFont))});
    }

    m_pageFirstRow.push_back(0);
    qreal y = firstPageHeader(false) + m_headerHeight;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (y + m_rows[i].height > m_bodyHeight) {
            m_pageFirstRow.push_back(i);
            y = m_headerHeight;
        }
        y += m_rows[i].height;
    }
    if (y + totalsHeight() > m_bodyHeight)
        m_pageFirstRow.push_back(m_rows.size());
}

QStringList QuotePainter::rowTexts(int listRow, int number) const
{
    const TakeoffLine &line = m_list.line(listRow);
    const LineFigures &figures = m_list.figures(listRow);
    QStringList texts;
    for (const QuoteColumn &column : Columns) {
        if (column.own == OwnColumn::Number)
            texts << QString::number(number);
        else if (column.own == OwnColumn::Size)
            texts << QuoteText::size(line, figures);
        else if (*column.field == TakeoffField::Grade)
            texts << QuoteText::grade(line);
        else if (isNumber(column))
            texts << QuoteText::grouped(LineEvaluator::shownText(line, figures, *column.field));
        else
            texts << fromUtf8(line.field(*column.field));
    }
    return texts;
}

QStringList QuotePainter::totalTexts() const
{
    QStringList texts;
    for (std::size_t i = 0; i < Columns.size(); ++i)
        texts << QString();
    texts[0] = QStringLiteral("合计（%1 行）").arg(m_exportedLines);
    const TakeoffTotals &totals = m_list.totals();
    const auto put = [&texts](TakeoffField field, WideUnits units) {
        texts[static_cast<int>(columnOf(field))] =
            QuoteText::units(units, TakeoffColumns::decimals(field));
    };
    put(TakeoffField::Pieces, totals.pieces());
    put(TakeoffField::TotalWeight, totals.totalWeight());
    put(TakeoffField::Amount, totals.amount());
    return texts;
}

qreal QuotePainter::textHeight(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font, &m_device);
    if (text.isEmpty() ||
        (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width))
        return metrics.height();
    m_painter.setFont(font);
    return m_painter.boundingRect(QRectF(0, 0, width, 1e9), text, wrapping(Qt::AlignLeft)).height();
}

qreal QuotePainter::rowHeight(const QStringList &texts, const QFont &font)
{
    qreal height = 0;
    for (int column = 0; column < texts.size(); ++column) {
        const qreal width = m_columnWidth[static_cast<std::size_t>(column)] - 2 * m_padding;
        height = std::max(height, textHeight(texts[column], font, width));
    }
    return height + 2 * m_padding;
}

QString QuotePainter::summaryText() const
{
    const TakeoffTotals &totals = m_list.totals();
    return QStringLiteral("总重合计 %1 kg（%2 t），金额合计 %3 元")
        .arg(QuoteText::units(totals.totalWeight(),
                              TakeoffColumns::decimals(TakeoffField::TotalWeight)),
             QuoteText::units(totals.totalTonnes(), TakeoffTotals::TonnesDecimals),
             QuoteText::units(totals.amount(), TakeoffColumns::decimals(TakeoffField::Amount)));
}

qreal QuotePainter::totalsRowHeight()
{
    QStringList figures = totalTexts();
    const QString label = figures.takeFirst();
    qreal height = textHeight(label, m_headerFont, m_columnLeft[LabelColumns] - 2 * m_padding);
    for (int i = 0; i < figures.size(); ++i) {
        const std::size_t column = static_cast<std::size_t>(i) + 1;
        if (column >= LabelColumns)
            height = std::max(height, textHeight(figures[i], m_headerFont,
                                                 m_columnWidth[column] - 2 * m_padding));
    }
    return height + 2 * m_padding;
}

qreal QuotePainter::totalsHeight()
{
    return totalsRowHeight() + millimetres(2) +
           textHeight(summaryText(), m_detailFont, m_pageWidth);
}

void QuotePainter::paintPages()
{
    const int pages = static_cast<int>(m_pageFirstRow.size());
    const QStringList headings = titles();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            m_device.newPage();
        qreal y = page == 0 ? firstPageHeader(true) : 0;
        paintRow(y, m_headerHeight, headings, m_headerFont, true);
        y += m_headerHeight;
        const std::size_t first = m_pageFirstRow[static_cast<std::size_t>(page)];
        const std::size_t end =
            page + 1 < pages ? m_pageFirstRow[static_cast<std::size_t>(page + 1)] : m_rows.size();
        for (std::size_t i = first; i < end; ++i) {
            const PlacedRow &row = m_rows[i];
            paintRow(y, row.height, rowTexts(row.listRow, static_cast<int>(i) + 1), m_bodyFont,
                     false);
            y += row.height;
        }
        if (page + 1 == pages)
            paintTotals(y);
        paintFooter(page + 1);
    }
}

qreal QuotePainter::firstPageHeader(bool paint)
{
    const QFontMetricsF title(m_titleFont, &m_device);
    if (paint) {
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_titleFont);
        m_painter.drawText(QRectF(0, 0, m_pageWidth, title.height()), Qt::AlignCenter,
                           QStringLiteral("报价单"));
    }
    const qreal top = title.height() + millimetres(4);
    const qreal half = m_pageWidth / 2;

    // Each block below the last in its column, wrapped to its width; measured, and painted
    // when asked, so the layout pass and the painting pass cannot disagree.
    const auto block = [&](qreal x, qreal width, qreal &y, const QString &text, const QFont &font,
                           Qt::Alignment alignment) {
        const qreal height = textHeight(text, font, width);
        if (paint) {
            m_painter.setFont(font);
            m_painter.drawText(QRectF(x, y, width, height), text, wrapping(alignment));
        }
        y += height;
    };
    qreal left = top;
    if (!m_details.customer.isEmpty())
        block(0, half, left, QStringLiteral("客户：") + m_details.customer, m_detailFont,
              Qt::AlignLeft);
    if (!m_details.date.isEmpty())
        block(0, half, left, QStringLiteral("日期：") + m_details.date, m_detailFont,
              Qt::AlignLeft);
    qreal right = top;
    const SellerBlock &seller = m_details.seller;
    if (!seller.company.isEmpty())
        block(half, half, right, seller.company, m_sellerFont, Qt::AlignRight);
    if (!seller.contact.isEmpty())
        block(half, half, right, seller.contact, m_detailFont, Qt::AlignRight);
    if (!seller.validity.isEmpty())
        block(half, half, right, QStringLiteral("报价有效期：") + seller.validity, m_detailFont,
              Qt::AlignRight);
    qreal y = std::max(left, right);
    if (!m_details.note.isEmpty()) {
        y += millimetres(2);
        block(0, m_pageWidth, y, QStringLiteral("备注：") + m_details.note, m_detailFont,
              Qt::AlignLeft);
    }
    return y + millimetres(3);
}

void QuotePainter::paintRow(qreal y, qreal height, const QStringList &texts, const QFont &font,
                            bool filled)
{
    m_painter.setFont(font);
    m_painter.setPen(QPen(Qt::black, millimetres(0.2)));
    m_painter.setBrush(filled ? QBrush(QColor(0xE8, 0xE8, 0xE8)) : QBrush(Qt::NoBrush));
    for (int column = 0; column < texts.size(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        const QRectF cell(m_columnLeft[index], y, m_columnWidth[index], height);
        m_painter.drawRect(cell);
        const Qt::Alignment alignment =
            filled ? Qt::AlignCenter
                   : (isNumber(Columns[index]) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        m_painter.save();
        m_painter.setClipRect(cell);
        m_painter.drawText(cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                           texts[column], wrapping(alignment));
        m_painter.restore();
    }
}

void QuotePainter::paintTotals(qreal y)
{
    const QStringList texts = totalTexts();
    const qreal height = totalsRowHeight();
    m_painter.setFont(m_headerFont);
    m_painter.setPen(QPen(Qt::black, millimetres(0.2)));
    m_painter.setBrush(Qt::NoBrush);
    const qreal labelWidth = m_columnLeft[LabelColumns];
    m_painter.drawRect(QRectF(0, y, labelWidth, height));
    m_painter.drawText(QRectF(m_padding, y, labelWidth - 2 * m_padding, height),
                       Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    for (std::size_t column = LabelColumns; column < Columns.size(); ++column) {
        const QRectF cell(m_columnLeft[column], y, m_columnWidth[column], height);
        m_painter.drawRect(cell);
        m_painter.drawText(cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                           texts[static_cast<int>(column)],
                           wrapping(Qt::AlignRight | Qt::AlignVCenter));
    }
    const QString summary = summaryText();
    const qreal top = y + height + millimetres(2);
    m_painter.setFont(m_detailFont);
    m_painter.drawText(QRectF(0, top, m_pageWidth, textHeight(summary, m_detailFont, m_pageWidth)),
                       summary, wrapping(Qt::AlignLeft));
}

void QuotePainter::paintFooter(int page)
{
    const qreal footer = millimetres(FooterMm);
    m_painter.setFont(m_footerFont);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QRectF(0, m_bodyHeight, m_pageWidth, footer),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(m_pageFirstRow.size()));
}
