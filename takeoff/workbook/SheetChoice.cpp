#include "SheetChoice.h"

#include "TakeoffColumns.h"

SheetChoice::SheetChoice(HeaderTest looksLikeHeader)
    : m_looksLikeHeader(std::move(looksLikeHeader))
{
}

bool SheetChoice::isListName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed == QStringLiteral("清单") || trimmed == QStringLiteral("重量清单");
}

bool SheetChoice::hasListHeader(const std::vector<WorkbookRow> &rows)
{
    if (rows.empty())
        return false;
    const auto &headers = tarvello::TakeoffColumns::headers();
    const WorkbookRow &first = rows.front();
    if (first.cells.size() < headers.size())
        return false;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (first.cells[i] !=
            QString::fromUtf8(headers[i].data(), static_cast<qsizetype>(headers[i].size())))
            return false;
    }
    return true;
}

std::variant<int, WorkbookRefusal> SheetChoice::choose(const QStringList &names,
                                                       const Probe &probe) const
{
    for (int i = 0; i < names.size(); ++i) {
        if (isListName(names[i]))
            return i;
    }
    if (names.size() == 1)
        return 0;
    std::vector<std::vector<WorkbookRow>> probed;
    for (int i = 0; i < names.size(); ++i) {
        auto rows = probe(i);
        if (auto *refusal = std::get_if<WorkbookRefusal>(&rows))
            return std::move(*refusal);
        probed.push_back(std::get<std::vector<WorkbookRow>>(std::move(rows)));
        if (hasListHeader(probed.back()))
            return i;
    }
    if (m_looksLikeHeader) {
        for (std::size_t i = 0; i < probed.size(); ++i) {
            for (const WorkbookRow &row : probed[i]) {
                if (m_looksLikeHeader(row))
                    return static_cast<int>(i);
            }
        }
    }
    return 0;
}
