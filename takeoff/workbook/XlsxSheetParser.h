#pragma once

#include "CellRange.h"
#include "RowCollector.h"

#include <QString>

#include <vector>

class QXmlStreamReader;

// Reads one worksheet part of an .xlsx workbook (<sheetData> and <mergeCells>) into a row
// collector: shared and inline texts, formula texts (t="str"), booleans as TRUE/FALSE, error
// values as written (#DIV/0!), numbers as a spreadsheet shows them, and a formula's cached
// result; a formula without one is refused.
class XlsxSheetParser
{
public:
    enum class Outcome { Done, Refused, Malformed };

    XlsxSheetParser(const std::vector<QString> &sharedStrings, RowCollector &rows);

    // Reads up to the end of the part, or only rows numbered up to lastRow.
    Outcome parse(QXmlStreamReader &xml, int lastRow);
    std::vector<CellRange> takeMergedRanges() { return std::move(m_merged); }

private:
    enum class CellType { Number, Shared, Inline, FormulaText, Boolean, Error, Text };

    bool startRow(QXmlStreamReader &xml, int lastRow, bool &stop);
    bool startCell(QXmlStreamReader &xml);
    bool endCell();
    bool addMergedRange(QXmlStreamReader &xml);
    std::optional<QString> cellText();
    QString exactCopy() const;

    const std::vector<QString> &m_sharedStrings;
    RowCollector &m_rows;
    std::vector<CellRange> m_merged;
    qsizetype m_kept = 0;

    int m_row = 0;
    int m_column = 0;
    CellType m_type = CellType::Number;
    bool m_hasFormula = false;
    bool m_hasValue = false;
    bool m_collecting = false;
    int m_phonetic = 0;
    QString m_reference;
    QString m_text;
};
