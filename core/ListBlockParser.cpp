#include "ListBlockParser.h"

#include "DecimalText.h"
#include "LineEvaluator.h"
#include "OrderImport.h"
#include "OrderTableReader.h"
#include "OrderVocabulary.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tarvello {

namespace {

// The encoding is judged on the file's start, which holds the header's Chinese names.
constexpr std::size_t SniffSize = 64 * 1024;

// libcsv trims blanks around unquoted fields by default; what was typed is kept here.
int noBlanks(unsigned char)
{
    return 0;
}

// Reasons leave the line number to the problem's line, which describe() puts in front.
constexpr std::string_view NotText = "从这一行起不是文本（不是 UTF-8 或 GB18030 编码的 CSV 文件）";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

ListBlockParser::ListBlockParser(std::vector<std::string> &extraColumns,
                                 const ListFileReader::LineSink &onLine,
                                 const ListFileReader::ProblemSink &onProblem,
                                 const ListFileReader::HeaderSink &onHeader)
    : m_extraColumns(extraColumns)
    , m_onLine(onLine)
    , m_onProblem(onProblem)
    , m_onHeader(onHeader)
{
    csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    csv_set_space_func(&m_parser, noBlanks);
    m_extraColumns.clear();
}

bool ListBlockParser::fatal(std::string reason, long long line)
{
    if (!m_failed) {
        m_failed = true;
        m_onProblem(ListFileProblem{ListFileProblem::Kind::Fatal, line, {}, std::move(reason)});
    }
    return false;
}

bool ListBlockParser::feed(std::string_view block)
{
    if (m_failed)
        return false;
    if (m_encoding != Encoding::Undecided)
        return process(block);
    if (m_sniffed.empty() && block.size() >= SniffSize)
        return decide(block.substr(0, SniffSize), false) && process(block);
    m_sniffed.append(block.data(), block.size());
    if (m_sniffed.size() < SniffSize)
        return true;
    const std::string start = std::move(m_sniffed);
    m_sniffed.clear();
    return decide(std::string_view(start).substr(0, SniffSize), false) && process(start);
}

bool ListBlockParser::decide(std::string_view start, bool atEnd)
{
    if (startsWith(start, "\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8;
        return true;
    }
    if (startsWith(start, "\xFF\xFE") || startsWith(start, "\xFE\xFF"))
        return fatal("文件是 UTF-16 编码，请另存为 UTF-8 或 GB18030 编码的 CSV 文件", 0);
    const std::size_t nul = start.find('\0');
    if (nul != std::string_view::npos) {
        const auto line = 1 + std::count(start.begin(), start.begin() + nul, '\n');
        return fatal(std::string(NotText), line);
    }
    Utf8Validator check;
    const auto *bytes = reinterpret_cast<const unsigned char *>(start.data());
    const bool utf8 =
        check.firstBad(bytes, start.size()) == start.size() && (!atEnd || check.complete());
    m_encoding = utf8 ? Encoding::Utf8 : Encoding::Gb18030;
    return true;
}

bool ListBlockParser::process(std::string_view block)
{
    if (m_encoding == Encoding::Utf8) {
        if (m_atStart && startsWith(block, "\xEF\xBB\xBF"))
            block.remove_prefix(3);
        m_atStart = false;
        const auto *bytes = reinterpret_cast<const unsigned char *>(block.data());
        const std::size_t bad = m_utf8.firstBad(bytes, block.size());
        if (!parse(block.substr(0, bad)))
            return false;
        if (bad < block.size())
            return fatal(std::string(NotText), m_breaks + 1);
        return true;
    }
    m_decoded.clear();
    const bool decoded = m_gb18030.decode(block, m_decoded);
    const std::size_t nul = m_decoded.find('\0');
    if (!parse(std::string_view(m_decoded).substr(0, nul)))
        return false;
    if (!decoded || nul != std::string::npos)
        return fatal(std::string(NotText), m_breaks + 1);
    return true;
}

bool ListBlockParser::parse(std::string_view text)
{
    if (m_failed)
        return false;
    const std::size_t parsed =
        csv_parse(&m_parser, text.data(), text.size(), fieldEnded, recordEnded, this);
    if (m_failed)
        return false;
    if (parsed != text.size())
        return fatal("引号不成对（含逗号、引号或换行的字段须整个放在双引号中，其中的引号写两遍）",
                     m_recordLine);
    return true;
}

bool ListBlockParser::finish()
{
    if (m_failed)
        return false;
    if (m_encoding == Encoding::Undecided) {
        const std::string start = std::move(m_sniffed);
        m_sniffed.clear();
        if (!decide(start, true) || !process(start))
            return false;
    }
    if ((m_encoding == Encoding::Utf8 && !m_utf8.complete()) ||
        (m_encoding == Encoding::Gb18030 && !m_gb18030.finish()))
        return fatal("文件在一个字符的中间结束（文件不完整或不是文本）", m_breaks + 1);
    if (csv_fini(&m_parser, fieldEnded, recordEnded, this) != 0 && !m_failed)
        return fatal("从这一行起的引号字段直到文件结尾都没有结束", m_recordLine);
    if (m_failed)
        return false;
    if (!m_haveHeader)
        return fatal("文件中没有表头（第一行应是“截面,牌号,…”等列名）", 1);
    return m_orderMode ? finishOrder() : true;
}

// The list file's own header (or an old one): every name is one of the list's columns or no
// column of an order at all (an extra column). Any other first row starts a customer's order.
bool ListBlockParser::isListHeader() const
{
    bool anyKnown = false;
    for (const auto &[offset, size] : m_fields) {
        const std::string_view name(m_recordText.data() + offset, size);
        if (TakeoffColumns::recognise(name))
            anyKnown = true;
        else if (OrderVocabulary::readHeader(name).column)
            return false;
    }
    return anyKnown;
}

void ListBlockParser::takeOrderRow()
{
    OrderRow row;
    row.sourceRow = static_cast<int>(m_recordLine);
    row.cells.reserve(m_fields.size());
    for (const auto &[offset, size] : m_fields)
        row.cells.emplace_back(m_recordText.data() + offset, size);
    m_order.rows.push_back(std::move(row));
}

// A customer's order is read whole: its header may be any of its first rows.
bool ListBlockParser::finishOrder()
{
    const OrderLayout layout = OrderImport::findLayout(m_order);
    if (layout.headerRow < 0) {
        const std::vector<std::string> &first = m_order.rows.front().cells;
        const bool otherSeparator = first.size() == 1 &&
                                    first[0].find_first_of(";\t") != std::string::npos &&
                                    first[0].find("截面") != std::string::npos;
        return fatal(otherSeparator
                         ? "列之间不是用逗号分隔的（是分号或制表符），请另存为逗号分隔的 CSV 文件"
                         : "不是重量清单的表头（应有“截面,牌号,…”等列名）",
                     m_order.rows.front().sourceRow);
    }
    if (!layout.ok())
        return fatal(layout.error,
                     m_order.rows[static_cast<std::size_t>(layout.headerRow)].sourceRow);
    OrderTableReader::read(m_order, layout, m_extraColumns, m_onLine, m_onProblem, m_onHeader);
    return true;
}

void ListBlockParser::countBreaksIn(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            ++m_breaks;
        else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            ++m_breaks;
    }
}

void ListBlockParser::takeField(const char *data, std::size_t size)
{
    if (m_failed)
        return;
    m_afterCarriageReturn = false;
    const std::string_view text(data, size);
    // Only a quoted field holds line breaks; they move the physical line on. Fields are short,
    // so one plain pass beats two library searches.
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            countBreaksIn(text);
            break;
        }
    }
    if (m_haveHeader && !m_orderMode && m_fields.size() >= m_columnSlots.size()) {
        if (!text.empty())
            fatal("字段比表头的 " + std::to_string(m_columnSlots.size()) + " 列多", m_recordLine);
        return;
    }
    m_fields.emplace_back(m_recordText.size(), size);
    m_recordText.append(data, size);
    m_recordHasText = m_recordHasText || size > 0;
}

void ListBlockParser::takeRecordEnd(int terminator)
{
    if (m_failed)
        return;
    // libcsv reports CR and LF apart: an LF right after the CR that ended a line is the same
    // break.
    const bool empty = m_fields.empty();
    if (terminator == '\r') {
        ++m_breaks;
        m_afterCarriageReturn = true;
    } else if (terminator == '\n') {
        if (!(empty && m_afterCarriageReturn))
            ++m_breaks;
        m_afterCarriageReturn = false;
    }
    if (m_recordHasText) {
        if (m_orderMode)
            takeOrderRow();
        else if (m_haveHeader)
            takeRecord();
        else
            takeHeader();
    }
    m_fields.clear();
    m_recordText.clear();
    m_recordHasText = false;
    m_recordLine = m_breaks + 1;
}

void ListBlockParser::takeHeader()
{
    m_haveHeader = true;
    if (!isListHeader()) {
        // Spreadsheets set to some regions separate columns with semicolons or tabs; such a
        // file, like any first row the list does not know, is judged once it is read whole.
        m_orderMode = true;
        takeOrderRow();
        return;
    }
    std::array<bool, TakeoffColumns::Count> seen{};
    for (const auto &[offset, size] : m_fields) {
        const std::string_view name(m_recordText.data() + offset, size);
        const std::optional<TakeoffField> field = TakeoffColumns::recognise(name);
        if (!field) {
            m_columnSlots.push_back(TakeoffColumns::TypedCount +
                                    static_cast<int>(m_extraColumns.size()));
            m_extraColumns.emplace_back(name);
            continue;
        }
        const std::size_t index = TakeoffColumns::index(*field);
        if (seen[index]) {
            fatal("表头中“" + std::string(TakeoffColumns::name(*field)) + "”列出现了两次",
                  m_recordLine);
            return;
        }
        seen[index] = true;
        m_columnSlots.push_back(TakeoffColumns::isComputed(*field)
                                    ? -1 - static_cast<int>(index - TakeoffColumns::TypedCount)
                                    : static_cast<int>(index));
    }
    if (!seen[TakeoffColumns::index(TakeoffField::Shape)]) {
        fatal("表头中没有“截面”列", m_recordLine);
        return;
    }
    m_slots.assign(TakeoffColumns::TypedCount + m_extraColumns.size(), std::string_view());
    if (m_onHeader)
        m_onHeader(m_extraColumns);
}

void ListBlockParser::takeRecord()
{
    std::fill(m_slots.begin(), m_slots.end(), std::string_view());
    m_stored.fill(std::string_view());
    for (std::size_t column = 0; column < m_fields.size(); ++column) {
        const std::string_view text(m_recordText.data() + m_fields[column].first,
                                    m_fields[column].second);
        const int slot = m_columnSlots[column];
        if (slot >= 0)
            m_slots[static_cast<std::size_t>(slot)] = text;
        else
            m_stored[static_cast<std::size_t>(-1 - slot)] = text;
    }
    for (std::string_view text : m_slots)
        m_builder.append(text);
    TakeoffLine line = m_builder.take();
    if (line.isBlank())
        return; // nothing typed: its stored figures, if any, belong to nothing

    const LineFigures figures = LineEvaluator::evaluateRead(line);
    if (figures.isError()) {
        m_onProblem(ListFileProblem{ListFileProblem::Kind::Error, m_recordLine,
                                    std::string(TakeoffColumns::name(figures.errorField)),
                                    figures.reason()});
    } else {
        compareStoredFigures(line, figures);
    }
    m_onLine(m_recordLine, std::move(line), figures);
}

// A stored figure is for the reader's benefit; the recomputed one counts, and a difference is
// worth a warning (a hand edit, or another program's rounding). The same value written
// otherwise ("1869" for "1869.0000") is no difference.
void ListBlockParser::compareStoredFigures(const TakeoffLine &line, const LineFigures &figures)
{
    for (std::size_t i = 0; i < m_stored.size(); ++i) {
        const std::string_view stored = m_stored[i];
        if (stored.empty())
            continue;
        const auto field = static_cast<TakeoffField>(TakeoffColumns::TypedCount + i);
        const auto storedNumber = DecimalText::parse(stored);
        const std::optional<WideUnits> expected = figures.figure(field);
        if (storedNumber && expected) {
            const auto units = storedNumber->scaled(TakeoffColumns::decimals(field));
            if (units && *units == *expected)
                continue;
        }
        m_expected.clear();
        LineEvaluator::appendShownText(m_expected, line, figures, field);
        const auto expectedNumber = DecimalText::parse(m_expected);
        if (storedNumber && expectedNumber &&
            storedNumber->integerDigits == expectedNumber->integerDigits &&
            storedNumber->fractionDigits == expectedNumber->fractionDigits &&
            (storedNumber->negative == expectedNumber->negative || storedNumber->isZero()))
            continue; // beyond 64 bits
        std::string reason = "文件中为 " + std::string(stored) + "，重新计算为 " +
                             (m_expected.empty() ? std::string("空（未填单价）") : m_expected) +
                             "，以重新计算的为准";
        m_onProblem(ListFileProblem{ListFileProblem::Kind::Warning, m_recordLine,
                                    std::string(TakeoffColumns::name(field)), std::move(reason)});
    }
}

} // namespace tarvello
