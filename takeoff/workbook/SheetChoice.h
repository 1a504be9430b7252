#pragma once

#include "SheetOrRefusal.h"
#include "WorkbookRow.h"

#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

// Which sheet of a workbook holds the list, by these rules in turn: the first sheet named 清单
// or 重量清单; else the first whose first row begins with the list file's header (our own
// exported workbook); else the first with a row among its first rows that the caller's header
// test accepts; else the first sheet.
class SheetChoice
{
public:
    using HeaderTest = std::function<bool(const WorkbookRow &)>;
    // A sheet's rows numbered up to ProbedRows, or why the sheet cannot be read.
    using Probe = std::function<std::variant<std::vector<WorkbookRow>, WorkbookRefusal>(int sheet)>;

    // Rows of each sheet shown to the header test, as a title row or two may stand above it.
    static constexpr int ProbedRows = 20;

    explicit SheetChoice(HeaderTest looksLikeHeader);

    // The index of the chosen sheet among names (at least one), probing sheets only where
    // their names do not decide; a probed sheet's refusal ends the choice.
    std::variant<int, WorkbookRefusal> choose(const QStringList &names, const Probe &probe) const;

    static bool isListName(const QString &name);
    // The first of the rows begins with the list file's headers, in their order.
    static bool hasListHeader(const std::vector<WorkbookRow> &rows);

private:
    HeaderTest m_looksLikeHeader;
};
