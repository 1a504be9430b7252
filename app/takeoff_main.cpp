// Start of the take-off list program: with --export, a batch conversion that needs no window
// and no display (and, but for the PDF quote, no Qt application at all); otherwise the list
// window, shown once the files the command line names are loaded, then offering any recovery
// copy an earlier session left.

#include "BatchCommand.h"
#include "CommandLine.h"
#include "InterruptCleanup.h"
#include "ListWindows.h"
#include "ModalTakeoffPrompts.h"
#include "PrivateSettingsFile.h"
#include "ProgramIcon.h"
#include "ProgramTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Qt's own dialog texts (file dialogs, print preview, message-box buttons) in simplified Chinese.
void installChineseTranslations(QApplication &app, QTranslator &translator)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (translator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

// One window per file named (an empty list without any); files that cannot be read say why.
int openListWindows(int argc, char *argv[], const CommandLine &command)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(ProgramTexts::Organization));
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramTexts::Application));
    QGuiApplication::setApplicationDisplayName(ProgramTexts::programName());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.example.Tarvello.Takeoff"));
    QApplication::setWindowIcon(ProgramIcon::takeoffIcon());
    QTranslator translator;
    installChineseTranslations(app, translator);

    QSettings settings;
    PrivateSettingsFile::protect(settings);
    const QString recoveryFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QStringLiteral("/recovery");
    ModalTakeoffPrompts prompts;
    QStringList files;
    for (const std::string &file : command.files())
        files << QString::fromLocal8Bit(file.c_str());
    ListWindows windows(prompts, settings, recoveryFolder, QLocale::system());
    windows.open(files);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    tarvello::InterruptCleanup::install();
    const CommandLine command = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action()) {
    case CommandLine::Action::ShowHelp:
        std::cout << CommandLine::usage();
        return BatchCommand::Success;
    case CommandLine::Action::UsageError:
        std::cerr << "tarvello-takeoff: " << command.error() << "\n\n" << CommandLine::usage();
        return BatchCommand::UsageError;
    case CommandLine::Action::Export:
        return BatchCommand::run(command, std::cerr);
    case CommandLine::Action::OpenWindow:
        break;
    }
    return openListWindows(argc, argv, command);
}
