#pragma once

#include <QString>

// A menu entry's text as a tool button or tool-tip shows it: without its mnemonic ("打印(&P)..."
// is "打印") and without the dots that say a dialog follows.
class ActionText
{
public:
    static QString withoutMnemonic(const QString &menuText);
};
