// Program start: prepare the browser engine's environment, create the main window and show it
// centred on the screen. Nothing else is created until the user opens it from the toolbar.

#include "BuildSettings.h"
#include "FrmMain.h"
#include "LocaleNumberFormat.h"
#include "ModalMessageBox.h"
#include "ProgramIcon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <unistd.h>

namespace {

void setIfUnset(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// Must run before QApplication exists: the engine reads all of this once, at its start.
void prepareBrowserEngine()
{
    // Chromium will not start as root with its sandbox; everyone else keeps it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // The pages are static: software rendering shows them as well and spares making an
    // OpenGL context before the first window. Both settings go together; without the second
    // the engine fails on this Qt.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") &&
        !qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        qputenv("QT_QUICK_BACKEND", "software");
    }

    // The program logs nothing, and the engine reaches no network but the pages asked for.
    setIfUnset("QTWEBENGINE_CHROMIUM_FLAGS",
               "--disable-logging --log-level=3 --disable-background-networking "
               "--disable-component-update --disable-domain-reliability --no-pings");
    // Qt and the engine report their set-up at debug, info and warning level (a GL context
    // that software rendering does not need, the sandbox under root, the pages' console); the
    // program logs none of it. QT_LOGGING_RULES still turns it back on.
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt would otherwise keep compiled shaders under ~/.cache; the program writes nothing. Where
    // the user asked for OpenGL, the drivers' own shader caches stay off for the same reason.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    setIfUnset("MESA_SHADER_CACHE_DISABLE", "true");
    setIfUnset("__GL_SHADER_DISK_CACHE", "0");
}

// Qt's own dialog texts (message-box buttons, the browser's dialogs) in simplified Chinese.
void installChineseTranslations(QApplication &app, QTranslator &base, QTranslator &engine)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (base.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), directory))
        app.installTranslator(&base);
    if (engine.load(chinese, QStringLiteral("qtwebengine"), QStringLiteral("_"), directory))
        app.installTranslator(&engine);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBrowserEngine();
    QApplication app(argc, argv);
    QTranslator baseTexts;
    QTranslator engineTexts;
    installChineseTranslations(app, baseTexts, engineTexts);
    QApplication::setWindowIcon(ProgramIcon::icon());
    // Lets desktops match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.example.Tarvello"));

    ModalMessageBox messages;
    FrmMain frmMain(BuildSettings::siteAddress(), LocaleNumberFormat::fromLocale(QLocale::system()),
                    messages);
    frmMain.show(); // centred on the screen
    return app.exec();
}
