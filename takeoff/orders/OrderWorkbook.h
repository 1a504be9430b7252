#pragma once

#include "CustomerOrder.h"

// A customer's order read from a workbook (.xlsx or .xls, by its first bytes): the sheet with a
// recognisable header as a CustomerOrder; or the sentence that
// says why the file could not be read (the reader's refusal, no header, a header's unit).
class OrderWorkbook
{
public:
    static OrderOrRefusal read(const QString &path);
};
