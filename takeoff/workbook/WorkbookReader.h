#pragma once

#include "SheetChoice.h"
#include "SheetOrRefusal.h"
#include "WorkbookFormat.h"
#include "WorkbookLimits.h"

#include <QString>

// Reads a customer's workbook into the texts of one sheet, whatever the file is called: an
// .xlsx (zip) or an .xls (OLE2 compound file), judged by its first bytes; any other file is
// refused as no workbook (a CSV is read elsewhere). Which sheet: see SheetChoice. Numbers read
// as a spreadsheet shows them (SpreadsheetNumber), booleans as TRUE/FALSE, a formula as its
// cached result (.xlsx; refused without one) or empty (.xls). Whatever is wrong with the file
// ends in a refusal, never in a partial sheet.
class WorkbookReader
{
public:
    explicit WorkbookReader(SheetChoice::HeaderTest looksLikeHeader = {},
                            WorkbookLimits limits = {});

    SheetOrRefusal read(const QString &path) const;

private:
    SheetChoice m_choice;
    WorkbookLimits m_limits;
};
