#!/usr/bin/python3
"""Prints an .xlsx file's first sheet as JSON, read by openpyxl (independent of the writer):
per cell its value, cached result (formulas), number format and data type; column widths."""
import json
import sys

import openpyxl

path = sys.argv[1]
formulas = openpyxl.load_workbook(path, data_only=False)
results = openpyxl.load_workbook(path, data_only=True)
sheet = formulas.worksheets[0]
cached = results.worksheets[0]

rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        cells.append({
            "value": cell.value,
            "cached": cached.cell(row=cell.row, column=cell.column).value,
            "format": cell.number_format,
            "type": cell.data_type,
        })
    rows.append(cells)

widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
json.dump({"sheets": formulas.sheetnames, "rows": rows, "widths": widths,
           "freeze": sheet.freeze_panes}, sys.stdout, ensure_ascii=False)
