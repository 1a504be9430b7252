#pragma once

// The weight calculator window.
// Data flow: key release / list pick -> recalculation handler -> NumberFormat check and
// conversion -> WeightEngine -> formatted text in txtDZ / txtTZ. Shape selection ->
// LayoutShape (ShapeCatalogue) -> shown boxes, captions, comH's sizes.

#include "NumberFormat.h"

#include <QDialog>

class MessageBoxSink;

class FrmCal : public QDialog
{
    Q_OBJECT
public:
    // Runs the load handler; show it with exec() (modal, owned by owner).
    FrmCal(const tarvello::NumberFormat &format, MessageBoxSink &messages,
           QWidget *owner = nullptr);

    QString pstrPar; // the section class in force
    qint16 pIndex = 0; // the grade index in force
};
