#pragma once

#include <QIcon>

// The programs' icons: the calculator's, which every window of that program shows, and the
// list tool's.
class ProgramIcon
{
public:
    static QIcon icon();
    static QIcon takeoffIcon();

private:
    static QIcon fromPictures(const QString &name);
};
