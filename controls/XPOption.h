#pragma once

#include "ImageButton.h"

// The image option button (16 x 26 pixel state pictures, caption to the right).
class XPOption : public ImageButton
{
    Q_OBJECT
public:
    explicit XPOption(QWidget *parent = nullptr);
};
