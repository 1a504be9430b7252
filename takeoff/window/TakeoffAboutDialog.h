#pragma once

#include <QDialog>

// The list program's About box: its name, what it does, version, copyright and the maker's
// contact. Plain widgets: the program links no browser engine.
class TakeoffAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TakeoffAboutDialog(QWidget *parent = nullptr);
};
