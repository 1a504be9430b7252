// The yardstick for the program's start: a bare white window of the main window's size and
// nothing else. Built twice, with and without the browser engine linked in.

#include <QApplication>
#include <QWidget>

#ifdef LINK_BROWSER_ENGINE
#include <QWebEngineView>
// Keeps the engine's libraries linked (and so loaded and initialised) though nothing uses them.
const QMetaObject *volatile keepEngineLinked = &QWebEngineView::staticMetaObject;
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarvello"));
    window.setFixedSize(696, 521);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    window.show();
    return app.exec();
}
