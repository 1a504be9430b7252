// Shows the controls gallery; with --screenshot <file> it saves a picture of it and quits.
#include "ControlsGallery.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ControlsGallery gallery;
    gallery.show();
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0 && at + 1 < args.size()) {
        const QString file = args.at(at + 1);
        QTimer::singleShot(300, &gallery, [&gallery, file] {
            const bool saved = gallery.grab().save(file);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
