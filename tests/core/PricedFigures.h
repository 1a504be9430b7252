#pragma once

// Priced lines for the quote's tests, from figures written as the list shows them.

#include "DecimalText.h"
#include "PricedLine.h"

#include <QtGlobal>

// A figure with the given decimals in whole units of its last digit ("46725.00", 2: 4672500).
inline tarvello::WideUnits units(const char *text, int decimals)
{
    const auto number = tarvello::DecimalText::parse(text);
    const auto value = number ? number->scaled(decimals) : std::nullopt;
    if (!value)
        qFatal("not a figure with %d decimals: %s", decimals, text);
    return *value;
}

// A goods line: 总重 in kg (4 decimals), 过磅重量 where weighed is not empty, 金额 (2 decimals).
inline tarvello::PricedLine pricedGoods(int pieces, const char *totalWeight, const char *weighed,
                                        const char *amount)
{
    tarvello::PricedLine line;
    line.pieces = pieces;
    line.totalWeight = units(totalWeight, 4);
    if (*weighed)
        line.weighedWeight = units(weighed, 4);
    line.amount = units(amount, 2);
    return line;
}
