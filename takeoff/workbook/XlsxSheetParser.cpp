#include "XlsxSheetParser.h"

#include "CellReference.h"
#include "OoxmlEscapes.h"
#include "SpreadsheetNumber.h"

#include <QXmlStreamReader>

XlsxSheetParser::XlsxSheetParser(const std::vector<QString> &sharedStrings, RowCollector &rows)
    : m_sharedStrings(sharedStrings)
    , m_rows(rows)
{
}

XlsxSheetParser::Outcome XlsxSheetParser::parse(QXmlStreamReader &xml, int lastRow)
{
    // Escapes shrink a text sevenfold at most; keep enough to decide on the limit.
    m_kept = qsizetype(m_rows.limits().maxCellCharacters) * 7 + 8;
    bool stop = false;
    while (!xml.atEnd() && !stop) {
        bool ok = true;
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.name();
            if (name == u"c")
                ok = startCell(xml);
            else if (name == u"v") {
                m_hasValue = true;
                m_collecting = true;
            } else if (name == u"f")
                m_hasFormula = true;
            else if (name == u"is")
                m_hasValue = true;
            else if (name == u"t")
                m_collecting = m_type == CellType::Inline && m_phonetic == 0;
            else if (name == u"rPh")
                ++m_phonetic;
            else if (name == u"row")
                ok = startRow(xml, lastRow, stop);
            else if (name == u"mergeCell")
                ok = addMergedRange(xml);
            break;
        }
        case QXmlStreamReader::Characters:
            if (m_collecting && m_text.size() <= m_kept)
                m_text += xml.text().left(m_kept + 1 - m_text.size());
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.name();
            if (name == u"v" || name == u"t")
                m_collecting = false;
            else if (name == u"c")
                ok = endCell();
            else if (name == u"rPh")
                --m_phonetic;
            else if (name == u"row")
                m_rows.endRow();
            break;
        }
        default:
            break;
        }
        if (!ok)
            return Outcome::Refused;
    }
    if (xml.hasError())
        return Outcome::Malformed;
    return Outcome::Done;
}

bool XlsxSheetParser::startRow(QXmlStreamReader &xml, int lastRow, bool &stop)
{
    const QStringView number = xml.attributes().value(QLatin1String("r"));
    int row = m_row + 1;
    if (!number.isEmpty()) {
        CellReference reference;
        if (!CellReference::parse(number, reference) || reference.column != 0 || reference.row < 1)
            return m_rows.refuse(
                WorkbookRefusal::badReference(m_rows.file(), m_rows.sheet(), number.toString()));
        row = reference.row;
    }
    if (row > lastRow) {
        stop = true;
        return true;
    }
    m_row = row;
    m_column = 0;
    return m_rows.beginRow(row);
}

bool XlsxSheetParser::startCell(QXmlStreamReader &xml)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView reference = attributes.value(QLatin1String("r"));
    const QStringView type = attributes.value(QLatin1String("t"));
    m_type = type.isEmpty() || type == u"n" ? CellType::Number
             : type == u"s"                 ? CellType::Shared
             : type == u"inlineStr"         ? CellType::Inline
             : type == u"str"               ? CellType::FormulaText
             : type == u"b"                 ? CellType::Boolean
             : type == u"e"                 ? CellType::Error
                                            : CellType::Text;
    m_hasFormula = false;
    m_hasValue = false;
    m_collecting = false;
    m_phonetic = 0;
    m_text.resize(0);
    int column = m_column + 1;
    if (!reference.isEmpty()) {
        CellReference parsed;
        // A cell belongs to its row: an address naming another row is a damaged file.
        if (!CellReference::parse(reference, parsed) || parsed.column == 0 ||
            (parsed.row != 0 && parsed.row != m_row))
            return m_rows.refuse(
                WorkbookRefusal::badReference(m_rows.file(), m_rows.sheet(), reference.toString()));
        column = parsed.column;
    }
    m_column = column;
    m_reference = reference.toString();
    return m_rows.checkColumn(column, m_reference);
}

bool XlsxSheetParser::endCell()
{
    m_collecting = false;
    const bool cachedValue = m_hasValue && (!m_text.isEmpty() || m_type == CellType::FormulaText ||
                                            m_type == CellType::Inline);
    if (m_hasFormula && !cachedValue)
        return m_rows.refuse(
            WorkbookRefusal::formulaWithoutValue(m_rows.file(), m_rows.sheet(), m_row, m_column));
    if (m_text.isEmpty())
        return true;
    std::optional<QString> text = cellText();
    return text && m_rows.addCell(m_column, std::move(*text));
}

QString XlsxSheetParser::exactCopy() const
{
    // A copy of its own, as long as the text: the buffer stays for the next cell.
    return QString(m_text.constData(), m_text.size());
}

std::optional<QString> XlsxSheetParser::cellText()
{
    const QString &file = m_rows.file();
    const QString &sheet = m_rows.sheet();
    switch (m_type) {
    case CellType::Number: {
        std::optional<QString> number = SpreadsheetNumber::fromStored(m_text);
        if (!number)
            m_rows.refuse(WorkbookRefusal::badNumber(file, sheet, m_row, m_column, m_text));
        return number;
    }
    case CellType::Shared: {
        bool ok = false;
        const qulonglong index = QStringView(m_text).trimmed().toULongLong(&ok);
        if (!ok || index >= m_sharedStrings.size()) {
            m_rows.refuse(WorkbookRefusal::badSharedString(file, sheet, m_row, m_column, m_text));
            return std::nullopt;
        }
        return m_sharedStrings[index];
    }
    case CellType::Boolean:
        return QStringView(m_text).trimmed() == u"0" ? QStringLiteral("FALSE")
                                                     : QStringLiteral("TRUE");
    case CellType::Inline:
    case CellType::FormulaText:
        return OoxmlEscapes::decoded(exactCopy());
    case CellType::Error:
    case CellType::Text:
        break;
    }
    return exactCopy();
}

bool XlsxSheetParser::addMergedRange(QXmlStreamReader &xml)
{
    const QStringView ref = xml.attributes().value(QLatin1String("ref"));
    const qsizetype colon = ref.indexOf(u':');
    CellReference first;
    CellReference last;
    const bool parsed = colon > 0 && CellReference::parse(ref.left(colon), first) &&
                        CellReference::parse(ref.mid(colon + 1), last) && first.row >= 1 &&
                        first.column >= 1 && last.row >= first.row && last.column >= first.column;
    if (!parsed)
        return m_rows.refuse(
            WorkbookRefusal::badReference(m_rows.file(), m_rows.sheet(), ref.toString()));
    const WorkbookLimits &limits = m_rows.limits();
    if (last.row > limits.maxRows)
        return m_rows.refuse(
            WorkbookRefusal::tooManyRows(m_rows.file(), m_rows.sheet(), last.row, limits.maxRows));
    if (last.column > limits.maxColumns)
        return m_rows.refuse(WorkbookRefusal::columnBeyondLast(
            m_rows.file(), m_rows.sheet(), first.row, ref.toString(), limits.maxColumns));
    m_merged.push_back({first.row, first.column, last.row, last.column});
    return true;
}
