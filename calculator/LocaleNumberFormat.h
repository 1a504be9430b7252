#pragma once

#include "NumberFormat.h"

#include <QLocale>

// The user's regional number format, taken from a QLocale (the program passes QLocale::system()).
class LocaleNumberFormat
{
public:
    static tarvello::NumberFormat fromLocale(const QLocale &locale);
};
