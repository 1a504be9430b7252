#!/usr/bin/python3
"""What other programs make of our files, as JSON on stdout.

  csv-cells FILE.csv    LibreOffice (headless, UTF-8) opens the CSV and saves it as .xlsx, which
                        openpyxl reads: per cell its value and data type ("f" for a formula).
  xml-parts FILE.xlsx   every XML part of the workbook through an XML parser: per part "ok" or
                        the parser's error.
  xlsx-rows FILE.xlsx   LibreOffice opens the workbook and saves its sheet as UTF-8 CSV: the rows.

LibreOffice runs with a throwaway HOME and profile."""
import csv
import json
import pathlib
import subprocess
import sys
import tempfile
import xml.parsers.expat
import zipfile


def libreoffice(source, target_filter, workdir, infilter=None):
    home = pathlib.Path(workdir) / "home"
    home.mkdir(exist_ok=True)
    command = ["soffice", "-env:UserInstallation=" + (pathlib.Path(workdir) / "profile").as_uri(),
               "--headless", "--norestore"]
    if infilter:
        command.append("--infilter=" + infilter)
    command += ["--convert-to", target_filter, "--outdir", str(pathlib.Path(workdir) / "out"),
                str(source)]
    subprocess.run(command, check=True, capture_output=True, env={"HOME": str(home),
                   "PATH": "/usr/bin:/bin"}, timeout=240)
    return sorted((pathlib.Path(workdir) / "out").iterdir())


def csv_cells(path, workdir):
    import openpyxl
    converted = libreoffice(path, "xlsx", workdir, "CSV:44,34,76,1")[0]
    sheet = openpyxl.load_workbook(converted).worksheets[0]
    return [[[cell.value, cell.data_type] for cell in row] for row in sheet.iter_rows()]


def xml_parts(path, workdir):
    parts = {}
    with zipfile.ZipFile(path) as workbook:
        for name in workbook.namelist():
            if not (name.endswith(".xml") or name.endswith(".rels")):
                continue
            parser = xml.parsers.expat.ParserCreate()
            try:
                parser.Parse(workbook.read(name), True)
                parts[name] = "ok"
            except xml.parsers.expat.ExpatError as error:
                parts[name] = str(error)
    return parts


def xlsx_rows(path, workdir):
    converted = libreoffice(path, "csv:Text - txt - csv (StarCalc):44,34,76,1", workdir)[0]
    with open(converted, encoding="utf-8", newline="") as text:
        return list(csv.reader(text))


if __name__ == "__main__":
    mode, path = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as workdir:
        result = {"csv-cells": csv_cells, "xml-parts": xml_parts, "xlsx-rows": xlsx_rows}[mode](
            path, workdir)
    json.dump(result, sys.stdout, ensure_ascii=False)
