#pragma once

#include "ImageButton.h"

// The image command button (133 x 21 pixel state pictures, centred caption).
class MyCmd : public ImageButton
{
    Q_OBJECT
public:
    explicit MyCmd(QWidget *parent = nullptr);
};
