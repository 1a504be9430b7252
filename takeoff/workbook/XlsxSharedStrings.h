#pragma once

#include <QString>

#include <vector>

class QXmlStreamReader;

// An .xlsx workbook's table of shared texts (xl/sharedStrings.xml): each entry's text, plain
// or the runs of a rich text joined, without phonetic guides. An entry longer than the cell
// limit is kept cut just past it, so that the cell using it is refused and the table stays
// bounded.
class XlsxSharedStrings
{
public:
    // False when the XML is not well formed (the reader says where) or reading stopped.
    static bool read(QXmlStreamReader &xml, int maxCharacters, std::vector<QString> &strings);
};
