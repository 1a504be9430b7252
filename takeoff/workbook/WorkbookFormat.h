#pragma once

#include <QByteArrayView>
#include <QString>

// What a file is, judged by its first bytes and never by its name: a zip archive is taken for
// an .xlsx workbook, an OLE2 compound file for an .xls one; anything else (a CSV among them)
// is no workbook.
enum class WorkbookFormat { None, Xlsx, Xls };

// The format the first bytes of a file announce.
WorkbookFormat formatFromSignature(QByteArrayView firstBytes);
// The format of the file at path; None when it cannot be opened.
WorkbookFormat formatOfFile(const QString &path);
