#include "WorkbookRow.h"

std::vector<std::string> WorkbookRow::utf8Cells() const
{
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (const QString &text : cells)
        texts.push_back(text.toStdString());
    return texts;
}
