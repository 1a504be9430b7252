#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <QString>

// The texts a printed list shows for a line, all from the core's figures and the typed fields:
// numbers grouped by thousands for reading (1,869.0000), nothing recomputed.
class QuoteText
{
public:
    // "1869.0000" → "1,869.0000"; text that is not a plain number stays as it is.
    static QString grouped(std::string_view canonicalNumber);
    static QString units(tarvello::WideUnits units, int decimals);

    // The dimensions in the calculator's order, "×" between them; a dimension the shape takes
    // in metres says so ("1.5m×10" for a plate), by the shape the line was evaluated as; a
    // section class other than 一般型号 follows.
    static QString size(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    // 牌号, with the density when one replaces the grade's own: "2205 (7.8 g/cm³)".
    static QString grade(const tarvello::TakeoffLine &line);
};
