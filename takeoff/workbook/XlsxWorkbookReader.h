#pragma once

#include "InflateBudget.h"
#include "SheetChoice.h"
#include "SheetOrRefusal.h"
#include "WorkbookLimits.h"

#include <QHash>
#include <QString>

#include <memory>

#include <optional>
#include <vector>

class CountedZipEntry;
class QXmlStreamReader;
class ZipArchive;

// An .xlsx workbook read with QXmlStreamReader from its archive (ZipArchive): the sheets' names and
// parts from xl/workbook.xml and its relationships, the shared texts, then the chosen sheet. Every
// part is read through one inflate budget.
class XlsxWorkbookReader
{
public:
    XlsxWorkbookReader(const QString &path, const WorkbookLimits &limits,
                       const SheetChoice &choice);
    ~XlsxWorkbookReader();

    SheetOrRefusal read();

private:
    struct SheetPart
    {
        QString name;
        QString part;
    };
    using Rows = std::variant<std::vector<WorkbookRow>, WorkbookRefusal>;

    std::optional<WorkbookRefusal> readRelationships();
    std::optional<WorkbookRefusal> readSheetList();
    std::optional<WorkbookRefusal> readSharedStrings();
    // Rows numbered up to lastRow of a sheet, with its merged ranges where merged is given.
    Rows readSheet(int index, int lastRow, std::vector<CellRange> *merged);
    // Opens a part for reading; a refusal where it cannot be read, or is missing and
    // required (found tells whether it was there).
    std::optional<WorkbookRefusal> openPart(const QString &part, bool required, bool &found);
    WorkbookRefusal xmlFailure(const QXmlStreamReader &xml, const QString &part) const;

    QString m_path;
    QString m_file;
    WorkbookLimits m_limits;
    const SheetChoice &m_choice;
    InflateBudget m_budget;
    std::unique_ptr<ZipArchive> m_zip;
    std::unique_ptr<CountedZipEntry> m_entry;
    // Relationship id → part; the shared texts' part where there is one.
    QHash<QString, QString> m_targets;
    QString m_sharedStringsPart;
    std::vector<SheetPart> m_sheets;
    std::vector<QString> m_sharedStrings;
};
