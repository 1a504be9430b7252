// Memory the list window holds for a list: the resident size of an empty window, shown, against
// the same window with a 100,000-line file opened and its first lines drawn, next to the file's
// size. Goal: the difference at most 3× the file's size.
//   <build>/bench/takeoff/tarvello_takeoff_window_memory [lines=100000]

#include "FailingPrompts.h"
#include "ListFileWriter.h"
#include "TakeoffWindow.h"
#include "TypicalList.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// Resident set size in bytes, after returning freed heap to the system.
long long residentBytes()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::stoi(argv[1]) : 100000;

    QTemporaryDir folder;
    const QString listPath = folder.filePath(QStringLiteral("清单.csv"));
    {
        std::string error;
        if (!tarvello::ListFileWriter::save(QFile::encodeName(listPath).toStdString(),
                                            typicalList(lines), error))
            qFatal("cannot write the list: %s", error.c_str());
    }
    const long long fileBytes = QFileInfo(listPath).size();

    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    FailingPrompts prompts;
    TakeoffWindow window(prompts, settings, folder.filePath(QStringLiteral("recovery")),
                         QLocale::system());
    window.show();
    settle();
    const long long empty = residentBytes();
    if (!window.openFile(listPath) || window.model().lineCount() != lines)
        qFatal("the list did not open");
    settle();
    const long long opened = residentBytes();

    const long long above = opened - empty;
    std::printf("lines                %d\n", lines);
    std::printf("file                 %.1f MB\n", fileBytes / 1e6);
    std::printf("empty window         %.1f MB resident\n", empty / 1e6);
    std::printf("with the list        %.1f MB resident\n", opened / 1e6);
    std::printf("above empty window   %.1f MB = %.2f x the file (goal <= 3), %.0f bytes a line\n",
                above / 1e6, double(above) / double(fileBytes), double(above) / lines);
    return 0;
}
