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

    // 规格 in the trade's order and in millimetres ("Φ50", "75×50×6", "10×1500" for a plate), by
    // the shape the line was evaluated as; the typed 规格 where the dimensions write none (a
    // charge, a line that is not valid).
    static std::string sizeText(const tarvello::TakeoffLine &line,
                                const tarvello::LineFigures &figures); // UTF-8
    static QString size(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    // 计价单位 as the line writes it (元/支 stays 元/支), its kind's name where it is empty.
    static QString priceUnit(const tarvello::TakeoffLine &line,
                             const tarvello::LineFigures &figures);
    // 牌号, with the density when one replaces the grade's own: "2205 (7.8 g/cm³)".
    static QString grade(const tarvello::TakeoffLine &line);
};
