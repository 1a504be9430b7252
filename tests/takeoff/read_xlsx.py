#!/usr/bin/python3
"""Prints one sheet of an .xlsx file as JSON, read by openpyxl (independent of the writer): per
cell its value, cached result (formulas), number format, data type and alignment; column widths
and hidden columns, the page set-up, the sheet names, and the parts of the archive that are not
well-formed XML. Usage: read_xlsx.py FILE [SHEET] (the first sheet when none is named)."""
import json
import sys
import xml.dom.minidom
import zipfile

import openpyxl

path = sys.argv[1]
formulas = openpyxl.load_workbook(path, data_only=False)
results = openpyxl.load_workbook(path, data_only=True)
name = sys.argv[2] if len(sys.argv) > 2 else formulas.sheetnames[0]
sheet = formulas[name]
cached = results[name]

rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        cells.append({
            "value": cell.value,
            "cached": cached.cell(row=cell.row, column=cell.column).value,
            "format": cell.number_format,
            "type": cell.data_type,
            "align": cell.alignment.horizontal,
            "indent": cell.alignment.indent,
        })
    rows.append(cells)

malformed = []
with zipfile.ZipFile(path) as archive:
    for part in archive.namelist():
        if part.endswith(".xml") or part.endswith(".rels"):
            try:
                xml.dom.minidom.parseString(archive.read(part))
            except Exception as error:  # any parser complaint is a malformed part
                malformed.append(f"{part}: {error}")

setup = sheet.page_setup
page = {
    "orientation": setup.orientation,
    "paperSize": setup.paperSize,
    "fitToWidth": setup.fitToWidth,
    "fitToHeight": setup.fitToHeight,
    "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and
                      sheet.sheet_properties.pageSetUpPr.fitToPage),
    "printTitleRows": sheet.print_title_rows,
    "footer": sheet.oddFooter.center.text,
}
widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
hidden = [key for key, dim in sheet.column_dimensions.items() if dim.hidden]
json.dump({"sheets": formulas.sheetnames, "rows": rows, "widths": widths, "hidden": hidden,
           "freeze": sheet.freeze_panes, "page": page, "malformed": malformed},
          sys.stdout, ensure_ascii=False)
