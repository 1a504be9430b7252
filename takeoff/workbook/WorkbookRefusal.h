#pragma once

#include <QString>

// Why a workbook was not read: one Chinese sentence that names the file and the cause, and
// the cell at fault where there is one (row and column as the spreadsheet shows them, from 1;
// 0 where none applies). The factories below are the only places the sentences are made.
struct WorkbookRefusal
{
    QString message;
    int row = 0;
    int column = 0;

    static WorkbookRefusal notWorkbook(const QString &file);
    static WorkbookRefusal cannotOpen(const QString &file);
    // A damaged archive or compound file, or a part missing; detail names what.
    static WorkbookRefusal damaged(const QString &file, const QString &detail);
    static WorkbookRefusal passwordProtected(const QString &file);
    static WorkbookRefusal noSheet(const QString &file);
    static WorkbookRefusal inflatedTooMuch(const QString &file, const QString &part,
                                           qint64 limitBytes);
    // line is the XML text's own line.
    static WorkbookRefusal malformedXml(const QString &file, const QString &part, qint64 line);
    static WorkbookRefusal tooManyRows(const QString &file, const QString &sheet, int row,
                                       int maxRows);
    static WorkbookRefusal rowsOutOfOrder(const QString &file, const QString &sheet, int row,
                                          int previousRow);
    static WorkbookRefusal tooManyCells(const QString &file, const QString &sheet, int row,
                                        qint64 maxCells);
    // reference as written in the file ("XFE7").
    static WorkbookRefusal columnBeyondLast(const QString &file, const QString &sheet, int row,
                                            const QString &reference, int maxColumns);
    static WorkbookRefusal badReference(const QString &file, const QString &sheet,
                                        const QString &reference);
    static WorkbookRefusal cellTooLong(const QString &file, const QString &sheet, int row,
                                       int column, int maxCharacters);
    static WorkbookRefusal formulaWithoutValue(const QString &file, const QString &sheet, int row,
                                               int column);
    static WorkbookRefusal badSharedString(const QString &file, const QString &sheet, int row,
                                           int column, const QString &index);
    static WorkbookRefusal badNumber(const QString &file, const QString &sheet, int row, int column,
                                     const QString &stored);
};
