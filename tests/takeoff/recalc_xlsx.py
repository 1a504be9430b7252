#!/usr/bin/python3
"""Recalculates an .xlsx file with LibreOffice headless and prints every sheet's values as JSON
({sheet: [[value, ...], ...]}), so formulas are judged by what they compute rather than by what
the file stores. Edits "SHEET!CELL=NUMBER" are made first with openpyxl, which keeps the
formulas. A throwaway profile makes LibreOffice recalculate on load (OOXMLRecalcMode 0); by
default it would show the stored results.
Usage: recalc_xlsx.py FILE WORK_FOLDER [SHEET!CELL=NUMBER ...]"""
import json
import os
import shutil
import subprocess
import sys

import openpyxl

RECALC_ALWAYS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""

source, work = sys.argv[1], sys.argv[2]
edits = sys.argv[3:]
os.makedirs(os.path.join(work, "profile", "user"), exist_ok=True)
os.makedirs(os.path.join(work, "out"), exist_ok=True)
with open(os.path.join(work, "profile", "user", "registrymodifications.xcu"), "w") as f:
    f.write(RECALC_ALWAYS)

edited = os.path.join(work, "in.xlsx")
if edits:
    book = openpyxl.load_workbook(source)
    for edit in edits:
        target, number = edit.split("=", 1)
        sheet, cell = target.split("!", 1)
        book[sheet][cell] = float(number)
    book.save(edited)
else:
    shutil.copyfile(source, edited)

environment = dict(os.environ, HOME=os.path.join(work, "home"))
subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                "--headless", "--convert-to", "xlsx", "--outdir", os.path.join(work, "out"),
                edited], check=True, env=environment, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL, timeout=240)
book = openpyxl.load_workbook(os.path.join(work, "out", "in.xlsx"), data_only=True)
json.dump({sheet.title: [[cell.value for cell in row] for row in sheet.iter_rows()]
           for sheet in book.worksheets}, sys.stdout, ensure_ascii=False)
