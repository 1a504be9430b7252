#include "ProgramIcon.h"

QIcon ProgramIcon::icon()
{
    return fromPictures(QStringLiteral("tarvello"));
}

QIcon ProgramIcon::takeoffIcon()
{
    return fromPictures(QStringLiteral("tarvello-takeoff"));
}

QIcon ProgramIcon::fromPictures(const QString &name)
{
    // QIcon::addFile decodes its file on every call; a pixmap loaded by name comes from Qt's
    // pixmap cache after the first time, so a window opened again decodes nothing.
    QIcon result;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QPixmap picture;
        if (picture.load(QStringLiteral(":/controls/icon/%1-%2.png").arg(name).arg(size)))
            result.addPixmap(picture);
    }
    return result;
}
