#pragma once

#include <QString>

// The list program's own names and the texts several of its parts show, typed once: the name in
// titles and messages, where its settings live, and the file filters of its lists and exports.
class ProgramTexts
{
public:
    // QSettings' organisation and application: ~/.config/Tarvello/tarvello-takeoff.conf.
    static constexpr const char *Organization = "Tarvello";
    static constexpr const char *Application = "tarvello-takeoff";

    // "Tarvello 重量清单": window titles, message boxes, About.
    static QString programName();
    // What 保存 writes: a list file.
    static QString listFilter();
    // What 打开 reads: list files and customers' orders (CSV, .xlsx, .xls).
    static QString openFilter();
    static QString excelFilter();
    static QString pdfFilter();
};
