#pragma once

#include <QWidget>

// Every control of the set side by side, as the tool's windows use them and in their other
// states, for looking at.
class ControlsGallery : public QWidget
{
    Q_OBJECT
public:
    explicit ControlsGallery(QWidget *parent = nullptr);
};
