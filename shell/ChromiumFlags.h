#pragma once

#include <QByteArray>

// The command-line flags the program gives the browser engine (through
// QTWEBENGINE_CHROMIUM_FLAGS, read once at the engine's start): it logs nothing and reaches no
// network but the pages asked for. Flags the user set there come after the program's, so they
// add to them (and win where the two disagree).
class ChromiumFlags
{
public:
    static QByteArray programFlags();
    static QByteArray withUserFlags(const QByteArray &userFlags);
};
