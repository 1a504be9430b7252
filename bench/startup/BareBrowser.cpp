// The yardstick for the whole program: a window of the main window's size filled by a plain
// QWebEngineView that loads the address given as its first argument, and nothing else.

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("Tarvello"));
    view.setFixedSize(696, 521);
    view.load(QUrl(QApplication::arguments().value(1)));
    view.show();
    return app.exec();
}
