#pragma once

#include "WorkbookRefusal.h"
#include "WorkbookSheet.h"

#include <variant>

// What reading a workbook gives: the chosen sheet's texts, or why the file was not read.
using SheetOrRefusal = std::variant<WorkbookSheet, WorkbookRefusal>;
