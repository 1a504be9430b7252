#include "ChromiumFlags.h"

QByteArray ChromiumFlags::programFlags()
{
    return QByteArrayLiteral("--disable-logging --log-level=3 --disable-background-networking "
                             "--disable-component-update --disable-domain-reliability --no-pings");
}

QByteArray ChromiumFlags::withUserFlags(const QByteArray &userFlags)
{
    const QByteArray user = userFlags.trimmed();
    return user.isEmpty() ? programFlags() : programFlags() + ' ' + user;
}
