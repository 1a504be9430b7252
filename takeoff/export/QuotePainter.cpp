#include "QuotePainter.h"

#include "LineEvaluator.h"
#include "QuoteFigureTexts.h"
#include "QuoteText.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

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

constexpr std::array<QuoteColumn, 15> Columns{{
    {std::nullopt, OwnColumn::Number, 9},
    {TakeoffField::Shape, OwnColumn::None, 18},
    {TakeoffField::Grade, OwnColumn::None, 20},
    {std::nullopt, OwnColumn::Size, 29},
    {TakeoffField::Finish, OwnColumn::None, 12},
    {TakeoffField::Length, OwnColumn::None, 15},
    {TakeoffField::Pieces, OwnColumn::None, 12},
    {TakeoffField::UnitWeight, OwnColumn::None, 17},
    {TakeoffField::PieceWeight, OwnColumn::None, 19},
    {TakeoffField::TotalWeight, OwnColumn::None, 22},
    {TakeoffField::WeighedWeight, OwnColumn::None, 20},
    {TakeoffField::UnitPrice, OwnColumn::None, 17},
    {TakeoffField::PriceUnit, OwnColumn::None, 13},
    {TakeoffField::Amount, OwnColumn::None, 24},
    {TakeoffField::Remark, OwnColumn::None, 0},
}};

constexpr std::size_t columnOf(TakeoffField field)
{
    std::size_t index = 0;
    while (index < Columns.size() && Columns[index].field != field)
        ++index;
    return index;
}

// 合计's label spans the columns before 长度 (序号 to 表面).
constexpr std::size_t LabelColumns = columnOf(TakeoffField::Length);

// The 汇总 table: its key columns (by the subtotal key), then 件数, kg, t and 金额.
constexpr qreal SummaryKeyMm = 40;
constexpr qreal SummaryFigureMm = 32;
constexpr int SummaryFigures = 4;

constexpr qreal MarginMm = 12;
constexpr qreal FooterMm = 8;
constexpr qreal PaddingMm = 1.2;
constexpr qreal StampMm = 30;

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

QuoteSummary::Settings summarySettings(const QuoteDetails &details)
{
    return {details.taxMode, details.taxRate, details.subtotals};
}

QString printed(WideUnits units, int decimals)
{
    return QuoteText::units(units, decimals);
}

// "label：text" where text is given.
void addFact(QStringList &lines, const QString &label, const QString &text)
{
    if (!text.isEmpty())
        lines << label + QStringLiteral("：") + text;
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
    quote.layOutColumns();
    quote.collectItems();
    quote.paginate();
    quote.paintPages();
    return quote.m_painter.end();
}

QuotePainter::QuotePainter(QPagedPaintDevice &device, const TakeoffList &list,
                           const QuoteDetails &details)
    : m_device(device)
    , m_list(list)
    , m_details(details)
    , m_summary(QuoteSummary::of(list, summarySettings(details)))
    , m_groups(m_summary.groups())
    , m_painter(&device)
    , m_titleFont(quoteFont(heiFamilies(), 20, true), &device)
    , m_detailFont(quoteFont(songFamilies(), 10, false), &device)
    , m_sellerFont(quoteFont(heiFamilies(), 11, true), &device)
    , m_headerFont(quoteFont(heiFamilies(), 9, true), &device)
    , m_bodyFont(quoteFont(songFamilies(), 9, false), &device)
    , m_footerFont(quoteFont(songFamilies(), 8, false), &device)
{
}

qreal QuotePainter::millimetres(qreal mm) const
{
    return mm * m_device.logicalDpiX() / 25.4;
}

void QuotePainter::layOutColumns()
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
    const int keys = m_summary.settings().subtotals == SubtotalGroups::Key::GradeAndShape ? 2 : 1;
    m_summaryWidth.assign(static_cast<std::size_t>(keys), millimetres(SummaryKeyMm) * scale);
    m_summaryWidth.insert(m_summaryWidth.end(), SummaryFigures,
                          millimetres(SummaryFigureMm) * scale);
    m_headerHeight = rowHeight(titles(), m_headerFont, m_columnWidth);
    m_summaryHeaderHeight = rowHeight(summaryHeadings(), m_headerFont, m_summaryWidth);
}

void QuotePainter::addItem(ItemKind kind, int index, qreal height)
{
    // An item taller than a page is cut at the page rather than pushed on for ever.
    const qreal tallest = m_bodyHeight - m_headerHeight;
    m_items.push_back({kind, index, std::min(tallest, height), height > tallest});
}

// The goods in the list's order, then the charges (费用, 运费, 优惠 …), as a quote lists them.
void QuotePainter::collectItems()
{
    for (const bool charges : {false, true}) {
        for (int row = 0; row < m_list.size(); ++row) {
            const LineFigures &figures = m_list.figures(row);
            if (!figures.isValid() || figures.isCharge() != charges)
                continue;
            ++m_exportedLines;
            addItem(ItemKind::Line, row,
                    rowHeight(rowTexts(row, m_exportedLines), m_bodyFont, m_columnWidth));
        }
    }
    collectFootItems();
}

void QuotePainter::collectFootItems()
{
    std::vector<qreal> totalsWidths(m_columnWidth.begin() + LabelColumns, m_columnWidth.end());
    totalsWidths.insert(totalsWidths.begin(), m_columnLeft[LabelColumns]);
    QStringList totals = totalTexts();
    totals.erase(totals.begin() + 1, totals.begin() + LabelColumns);
    addItem(ItemKind::Totals, 0, rowHeight(totals, m_headerFont, totalsWidths));

    m_footLines << QuoteFigureTexts::joined(QuoteFigureTexts::weights(m_summary, printed))
                << QuoteFigureTexts::joined(QuoteFigureTexts::amounts(m_summary, printed));
    if (m_summary.totals().isClamped())
        m_footLines << fromUtf8(pricingProblemText(PricingProblem::TotalBelowZero));
    m_footLines << QuoteFigureTexts::capitalsLine(m_summary);
    addItem(ItemKind::Foot, 0,
            millimetres(2) + blockHeight(m_footLines, m_detailFont, m_pageWidth));

    if (m_summary.tooManyGroups()) {
        addItem(ItemKind::Notice, 0, millimetres(4) + m_detailFont.lineHeight());
    } else if (!m_groups.empty()) {
        addItem(ItemKind::SummaryHead, 0,
                millimetres(4) + m_detailFont.lineHeight() + m_summaryHeaderHeight);
        for (std::size_t group = 0; group < m_groups.size(); ++group) {
            const int index = static_cast<int>(group);
            addItem(ItemKind::SummaryRow, index,
                    rowHeight(summaryTexts(index), m_bodyFont, m_summaryWidth));
        }
    }
    addItem(ItemKind::Stamp, 0, millimetres(StampMm + 6));
}

// The header row an item needs above it at the top of a page: the lines table's for its rows
// and 合计, the 汇总's for its rows.
qreal QuotePainter::headerAbove(std::size_t item) const
{
    switch (m_items[item].kind) {
    case ItemKind::Line:
    case ItemKind::Totals:
        return m_headerHeight;
    case ItemKind::SummaryRow:
        return m_summaryHeaderHeight;
    default:
        return 0;
    }
}

void QuotePainter::paginate()
{
    m_pageFirstItem.push_back(0);
    qreal y = firstPageHeader(false);
    bool pageStart = true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const qreal height = m_items[i].height + (pageStart ? headerAbove(i) : 0);
        if (pageStart || y + height <= m_bodyHeight) {
            y += height;
            pageStart = false;
            continue;
        }
        // The tax rows and 大写 stay with 合计, the stamp space with what it signs.
        std::size_t first = i;
        const auto keepsWithPrevious = [this](std::size_t item) {
            return m_items[item].kind == ItemKind::Foot || m_items[item].kind == ItemKind::Stamp;
        };
        while (first > m_pageFirstItem.back() + 1 && keepsWithPrevious(first))
            --first;
        m_pageFirstItem.push_back(first);
        i = first - 1;
        y = 0;
        pageStart = true;
    }
}

void QuotePainter::paintPages()
{
    const std::size_t pages = m_pageFirstItem.size();
    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0)
            m_device.newPage();
        const std::size_t end = page + 1 < pages ? m_pageFirstItem[page + 1] : m_items.size();
        paintPage(m_pageFirstItem[page], end, page == 0 ? firstPageHeader(true) : 0);
        paintFooter(static_cast<int>(page) + 1);
        flushText();
    }
}

// Paints the page's gathered texts: all of them in black, above the grid and the shading.
void QuotePainter::flushText()
{
    m_painter.setPen(Qt::black);
    for (FontMeasure *font :
         {&m_titleFont, &m_detailFont, &m_sellerFont, &m_headerFont, &m_bodyFont, &m_footerFont})
        font->flush(m_painter);
}

void QuotePainter::paintPage(std::size_t first, std::size_t end, qreal top)
{
    qreal y = top;
    m_gridTop = -1;
    m_gridLinesEnd = m_gridTotalsEnd = 0;
    m_gridRules.clear();
    for (std::size_t i = first; i < end; ++i) {
        const Item &item = m_items[i];
        if (i == first && item.kind == ItemKind::SummaryRow) {
            paintSummaryRow(y, m_summaryHeaderHeight, summaryHeadings(), true);
            y += m_summaryHeaderHeight;
        } else if (i == first && (item.kind == ItemKind::Line || item.kind == ItemKind::Totals)) {
            paintHeaderRow(y);
            y += m_headerHeight;
        }
        paintItem(item, static_cast<int>(i) + 1, y);
        y += item.height;
    }
    strokeGrid();
}

void QuotePainter::paintItem(const Item &item, int number, qreal y)
{
    switch (item.kind) {
    case ItemKind::Line:
        paintLineRow(y, item.height, rowTexts(item.index, number), item.cut);
        break;
    case ItemKind::Totals:
        paintTotals(y, item.height);
        break;
    case ItemKind::Foot:
        paintBlock(y + millimetres(2), m_footLines, m_detailFont);
        break;
    case ItemKind::Notice:
        paintBlock(y + millimetres(4), {fromUtf8(QuoteSummary::tooManyGroupsNotice())},
                   m_detailFont);
        break;
    case ItemKind::SummaryHead: {
        const qreal top = y + millimetres(4);
        paintBlock(top, {QStringLiteral("汇总")}, m_sellerFont);
        paintSummaryRow(top + m_detailFont.lineHeight(), m_summaryHeaderHeight, summaryHeadings(),
                        true);
        break;
    }
    case ItemKind::SummaryRow:
        paintSummaryRow(y, item.height, summaryTexts(item.index), false);
        break;
    case ItemKind::Stamp:
        paintStamp(y + millimetres(6), item.height - millimetres(6));
        break;
    }
}

QStringList QuotePainter::rowTexts(int listRow, int number) const
{
    const TakeoffLine &line = m_list.line(listRow);
    const LineFigures &figures = m_list.figures(listRow);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(Columns.size()));
    for (const QuoteColumn &column : Columns) {
        if (column.own == OwnColumn::Number)
            texts << QString::number(number);
        else if (column.own == OwnColumn::Size)
            texts << QuoteText::size(line, figures);
        else if (*column.field == TakeoffField::Grade)
            texts << QuoteText::grade(line);
        else if (*column.field == TakeoffField::PriceUnit)
            texts << (figures.hasAmount ? QuoteText::priceUnit(line, figures) : QString());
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
    const auto put = [&texts](TakeoffField field, WideUnits units) {
        texts[static_cast<int>(columnOf(field))] =
            QuoteText::units(units, TakeoffColumns::decimals(field));
    };
    put(TakeoffField::Pieces, m_list.totals().pieces());
    put(TakeoffField::TotalWeight, m_summary.totals().theoreticalWeight());
    if (m_summary.totals().weighedLines() > 0)
        put(TakeoffField::WeighedWeight, m_summary.totals().weighedWeight());
    put(TakeoffField::Amount, m_summary.totals().total());
    return texts;
}

QStringList QuotePainter::summaryHeadings() const
{
    QStringList texts;
    const SubtotalGroups::Key key = m_summary.settings().subtotals;
    if (key != SubtotalGroups::Key::Shape)
        texts << QStringLiteral("牌号");
    if (key == SubtotalGroups::Key::Shape || key == SubtotalGroups::Key::GradeAndShape)
        texts << QStringLiteral("截面");
    return texts << QStringLiteral("件数") << QStringLiteral("重量(kg)")
                 << QStringLiteral("重量(t)") << QStringLiteral("金额(元)");
}

QStringList QuotePainter::summaryTexts(int group) const
{
    const SubtotalGroups::Group &figures = m_groups[static_cast<std::size_t>(group)];
    QStringList texts;
    const SubtotalGroups::Key key = m_summary.settings().subtotals;
    if (key != SubtotalGroups::Key::Shape)
        texts << QString::fromStdString(figures.grade);
    if (key == SubtotalGroups::Key::Shape || key == SubtotalGroups::Key::GradeAndShape)
        texts << QString::fromStdString(figures.shape);
    return texts << QuoteText::units(figures.pieces, 0) << QuoteText::units(figures.weight, 4)
                 << QuoteText::units(figures.tonnes(), TakeoffTotals::TonnesDecimals)
                 << QuoteText::units(figures.amount, 2);
}

qreal QuotePainter::rowHeight(const QStringList &texts, const FontMeasure &font,
                              const std::vector<qreal> &widths)
{
    qreal height = 0;
    for (int column = 0; column < texts.size(); ++column) {
        const qreal width = widths[static_cast<std::size_t>(column)] - 2 * m_padding;
        height = std::max(height, font.height(m_painter, texts[column], width));
    }
    return height + 2 * m_padding;
}

qreal QuotePainter::blockHeight(const QStringList &lines, const FontMeasure &font, qreal width)
{
    qreal height = 0;
    for (const QString &line : lines)
        height += font.height(m_painter, line, width);
    return height;
}

QStringList QuotePainter::quoteFacts() const
{
    QStringList lines;
    addFact(lines, QStringLiteral("报价单号"), m_details.number);
    addFact(lines, QStringLiteral("客户"), m_details.customer);
    addFact(lines, QStringLiteral("联系人"), m_details.customerContact);
    addFact(lines, QStringLiteral("电话"), m_details.customerPhone);
    addFact(lines, QStringLiteral("日期"), m_details.date);
    addFact(lines, QStringLiteral("报价有效期"),
            m_details.validity.isEmpty() ? m_details.seller.validity : m_details.validity);
    addFact(lines, QStringLiteral("交货期"), m_details.delivery);
    addFact(lines, QStringLiteral("付款方式"), m_details.payment);
    if (m_details.taxMode != QuoteTax::Mode::None)
        lines << QStringLiteral("价格%1（税率 %2）")
                     .arg(QuoteFigureTexts::modeName(m_details.taxMode),
                          QuoteFigureTexts::rateText(m_details.taxRate));
    return lines;
}

QStringList QuotePainter::sellerFacts() const
{
    const SellerBlock &seller = m_details.seller;
    QStringList lines;
    if (!seller.contact.isEmpty())
        lines << seller.contact;
    addFact(lines, QStringLiteral("开户行"), seller.bank);
    addFact(lines, QStringLiteral("账号"), seller.account);
    addFact(lines, QStringLiteral("税号"), seller.taxNumber);
    return lines;
}

// Each line below the last, wrapped to the width; measured, and painted when asked, so the
// layout pass and the painting pass cannot disagree. Returns where the block ends.
qreal QuotePainter::headBlock(bool paint, qreal x, qreal width, qreal top, const QStringList &lines,
                              Qt::Alignment alignment)
{
    qreal y = top;
    for (const QString &line : lines) {
        const qreal height = m_detailFont.height(m_painter, line, width);
        if (paint) {
            m_painter.setFont(m_detailFont.font());
            m_detailFont.draw(m_painter, QRectF(x, y, width, height), line, alignment);
        }
        y += height;
    }
    return y;
}

qreal QuotePainter::firstPageHeader(bool paint)
{
    const qreal titleHeight = m_titleFont.lineHeight();
    if (paint) {
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_titleFont.font());
        m_titleFont.draw(m_painter, QRectF(0, 0, m_pageWidth, titleHeight),
                         QStringLiteral("报价单"), Qt::AlignHCenter);
    }
    const qreal top = titleHeight + millimetres(4);
    const qreal half = m_pageWidth / 2;
    const qreal left = headBlock(paint, 0, half, top, quoteFacts(), Qt::AlignLeft);
    qreal right = top;
    const QString &company = m_details.seller.company;
    if (!company.isEmpty()) {
        const qreal height = m_sellerFont.height(m_painter, company, half);
        if (paint) {
            m_painter.setFont(m_sellerFont.font());
            m_sellerFont.draw(m_painter, QRectF(half, right, half, height), company,
                              Qt::AlignRight);
        }
        right += height;
    }
    right = headBlock(paint, half, half, right, sellerFacts(), Qt::AlignRight);
    qreal y = std::max(left, right);
    if (!m_details.note.isEmpty())
        y = headBlock(paint, 0, m_pageWidth, y + millimetres(2),
                      {QStringLiteral("备注：") + m_details.note}, Qt::AlignLeft);
    return y + millimetres(3);
}

void QuotePainter::paintHeaderRow(qreal y)
{
    m_gridTop = y;
    m_gridLinesEnd = y + m_headerHeight;
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
    m_painter.drawRect(QRectF(0, y, m_pageWidth, m_headerHeight));
    m_painter.setPen(Qt::black);
    m_painter.setFont(m_headerFont.font());
    const QStringList headings = titles();
    for (int column = 0; column < headings.size(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        const QRectF cell(m_columnLeft[index], y, m_columnWidth[index], m_headerHeight);
        m_headerFont.draw(m_painter, cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                          headings[column], Qt::AlignHCenter);
    }
    m_gridRules.emplace_back(0, y, m_pageWidth, y);
    m_gridRules.emplace_back(0, y + m_headerHeight, m_pageWidth, y + m_headerHeight);
}

void QuotePainter::paintLineRow(qreal y, qreal height, const QStringList &texts, bool cut)
{
    m_painter.setPen(Qt::black);
    m_painter.setFont(m_bodyFont.font());
    // Only a row the page cuts is clipped: every other text fits its cell by measure.
    if (cut) {
        flushText();
        m_painter.save();
        m_painter.setClipRect(QRectF(0, y, m_pageWidth, height));
    }
    for (int column = 0; column < texts.size(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        const QRectF cell(m_columnLeft[index], y, m_columnWidth[index], height);
        m_bodyFont.draw(m_painter, cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                        texts[column], isNumber(Columns[index]) ? Qt::AlignRight : Qt::AlignLeft);
    }
    if (cut) {
        m_bodyFont.flush(m_painter);
        m_painter.restore();
    }
    m_gridLinesEnd = y + height;
    m_gridRules.emplace_back(0, y + height, m_pageWidth, y + height);
}

void QuotePainter::paintTotals(qreal y, qreal height)
{
    const QStringList texts = totalTexts();
    m_painter.setPen(Qt::black);
    m_painter.setFont(m_headerFont.font());
    const qreal labelWidth = m_columnLeft[LabelColumns];
    m_headerFont.draw(m_painter, QRectF(m_padding, y, labelWidth - 2 * m_padding, height), texts[0],
                      Qt::AlignLeft);
    for (std::size_t column = LabelColumns; column < Columns.size(); ++column) {
        const QRectF cell(m_columnLeft[column], y, m_columnWidth[column], height);
        m_headerFont.draw(m_painter, cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                          texts[static_cast<int>(column)], Qt::AlignRight);
    }
    m_gridTotalsEnd = y + height;
    m_gridRules.emplace_back(0, y + height, m_pageWidth, y + height);
}

// The lines table's rules on this page in one stroke: a rule under each row, and the column
// rules from the header down, those inside 合计's label stopping above it.
void QuotePainter::strokeGrid()
{
    if (m_gridTop < 0)
        return;
    const qreal totalsEnd = std::max(m_gridTotalsEnd, m_gridLinesEnd);
    for (std::size_t column = 0; column <= Columns.size(); ++column) {
        const qreal x = column < Columns.size() ? m_columnLeft[column] : m_pageWidth;
        const bool insideLabel = column > 0 && column < LabelColumns;
        m_gridRules.emplace_back(x, m_gridTop, x, insideLabel ? m_gridLinesEnd : totalsEnd);
    }
    m_painter.setPen(QPen(Qt::black, millimetres(0.2)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLines(m_gridRules.data(), static_cast<int>(m_gridRules.size()));
}

void QuotePainter::paintBlock(qreal y, const QStringList &lines, FontMeasure &font)
{
    m_painter.setPen(Qt::black);
    m_painter.setFont(font.font());
    for (const QString &line : lines) {
        const qreal height = font.height(m_painter, line, m_pageWidth);
        font.draw(m_painter, QRectF(0, y, m_pageWidth, height), line, Qt::AlignLeft);
        y += height;
    }
}

void QuotePainter::paintSummaryRow(qreal y, qreal height, const QStringList &texts, bool heading)
{
    FontMeasure &font = heading ? m_headerFont : m_bodyFont;
    m_painter.setPen(QPen(Qt::black, millimetres(0.2)));
    m_painter.setBrush(heading ? QBrush(QColor(0xE8, 0xE8, 0xE8)) : QBrush(Qt::NoBrush));
    m_painter.setFont(font.font());
    const int keys = texts.size() - SummaryFigures;
    qreal left = 0;
    for (int column = 0; column < texts.size(); ++column) {
        const qreal width = m_summaryWidth[static_cast<std::size_t>(column)];
        const QRectF cell(left, y, width, height);
        m_painter.drawRect(cell);
        const Qt::Alignment alignment =
            heading ? Qt::AlignHCenter : (column < keys ? Qt::AlignLeft : Qt::AlignRight);
        font.draw(m_painter, cell.adjusted(m_padding, m_padding, -m_padding, -m_padding),
                  texts[column], alignment);
        left += width;
    }
}

// Two boxes for the seller's stamp and the customer's signature, side by side.
void QuotePainter::paintStamp(qreal y, qreal height)
{
    const qreal gap = millimetres(10);
    const qreal width = (m_pageWidth - gap) / 2;
    const QStringList labels{QStringLiteral("报价方（盖章）"),
                             QStringLiteral("客户确认（签字/盖章）")};
    m_painter.setPen(QPen(Qt::black, millimetres(0.2)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setFont(m_detailFont.font());
    for (int box = 0; box < labels.size(); ++box) {
        const QRectF frame(box * (width + gap), y, width, height);
        m_painter.drawRect(frame);
        const QRectF inside = frame.adjusted(m_padding, m_padding, -m_padding, -m_padding);
        m_detailFont.draw(
            m_painter,
            QRectF(inside.left(), inside.top(), inside.width(), m_detailFont.lineHeight()),
            labels[box], Qt::AlignLeft);
        m_detailFont.draw(m_painter,
                          QRectF(inside.left(), inside.bottom() - m_detailFont.lineHeight(),
                                 inside.width(), m_detailFont.lineHeight()),
                          QStringLiteral("日期：　　年　　月　　日"), Qt::AlignRight);
    }
}

void QuotePainter::paintFooter(int page)
{
    const qreal footer = millimetres(FooterMm);
    m_painter.setFont(m_footerFont.font());
    m_painter.setPen(Qt::black);
    m_footerFont.draw(m_painter,
                      QRectF(0, m_bodyHeight + footer - m_footerFont.lineHeight(), m_pageWidth,
                             m_footerFont.lineHeight()),
                      QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(m_pageFirstItem.size()),
                      Qt::AlignHCenter);
}
