#pragma once

#include "TakeoffField.h"

#include <cstdint>
#include <string>

namespace tarvello {

// Whole units of the last shown digit; 64 bits overflow for the largest lines and sums.
using WideUnits = __int128;

// What a line computes to. Figures are exact decimals in whole units of their last shown
// digit: weights in 1/10000 kg (or kg/m), amounts in 1/100 元.
struct LineFigures
{
    enum class State { Blank, Error, Valid };
    State state = State::Blank;

    // State::Error: the first field at fault and the reason in Chinese, naming the field.
    TakeoffField errorField = TakeoffField::Shape;
    std::string reason;

    std::int64_t unitWeight = 0; // 单重, 1/10000 kg/m
    WideUnits pieceWeight = 0;   // 单件重, 1/10000 kg
    WideUnits totalWeight = 0;   // 总重, 1/10000 kg
    bool hasAmount = false;      // 单价 given
    WideUnits amount = 0;        // 金额, 1/100 元
    std::int64_t pieces = 0;
    std::int64_t lengthMillimetres = 0; // the length used, typed or computed
    bool lengthComputed = false;        // from 目标重量 (长度 left empty)
};

} // namespace tarvello
