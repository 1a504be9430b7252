#pragma once

#include "DecimalText.h"
#include "TakeoffField.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvello {

// What a line computes to, kept small (a list holds a million): figures are exact decimals in
// whole units of their last shown digit, weights in 1/10000 kg (or kg/m), amounts in 1/100 元.
// A bad line keeps only what is wrong and where (its figures are not meaningful); reason()
// builds the Chinese text on demand.
struct LineFigures
{
    enum class State : std::uint8_t { Blank, Error, Valid };

    // What makes a line an error; errorField says which field.
    enum class Error : std::uint8_t {
        None,
        Missing,      // a needed field left empty (截面, 尺寸, 件数, 牌号 without 密度)
        UnknownShape, // 截面 not one of the twelve shape titles
        UnknownClass, // 型号类别 not one of the four section classes
        NotUsed,      // a dimension or 型号类别 the shape does not take
        NotANumber,   // not a canonical number
        NotPositive,  // ≤ 0 where above zero is needed (a dimension, 长度, 目标重量)
        Negative,     // < 0 where 0 is the least (单价)
        NotWhole,     // 件数 with decimals
        TooLarge,     // beyond the field's upper bound
        TooSmall,     // below the field's lower bound (件数, 密度 < 1)
        TooManyDecimals,   // more than the field's decimals
        GradeNeedsDensity, // 牌号 not one of the fourteen and no 密度
        ImpossibleSection, // a wall, thickness or web not below what the shape requires
        LengthAndTargetMissing,
        LengthDisagreesWithTarget, // lengthMillimetres holds the length the target gives
        TargetUnreachable,         // the target needs more than 长度's bound (or 单重 shows 0)
    };

    State state = State::Blank;
    Error error = Error::None;
    std::int8_t shape = -1;      // the ShapeKind, once 截面 is known
    bool hasAmount = false;      // 单价 given
    bool lengthComputed = false; // from 目标重量 (长度 left empty or the same whole mm)
    TakeoffField errorField = TakeoffField::Shape;
    std::int32_t pieces = 0;
    std::int32_t lengthMillimetres = 0; // the length used, typed or computed
    std::int64_t unitWeight = 0;        // 单重, 1/10000 kg/m
    std::int64_t pieceWeight = 0;       // 单件重, 1/10000 kg
    std::int64_t unitPrice = 0;         // 单价 as typed, 1/10000 元/kg

    // 总重 (1/10000 kg) and 金额 (1/100 元, half up; 0 without 单价) follow exactly from the
    // stored figures, so they are not stored.
    WideUnits totalWeight() const { return static_cast<WideUnits>(pieceWeight) * pieces; }
    WideUnits amount() const;

    // The figure a column shows, in whole units of its decimals: a computed 长度, 单重, 单件重,
    // 总重, and 金额 where 单价 is given; none for any other column or a line that is not
    // valid. appendFigure writes it as canonical text and says whether there was one.
    std::optional<WideUnits> figure(TakeoffField field) const;
    bool appendFigure(std::string &out, TakeoffField field) const;

    bool isValid() const { return state == State::Valid; }
    bool isError() const { return state == State::Error; }
    bool isBlank() const { return state == State::Blank; }

    // State::Error: the reason in Chinese, naming the field
    // ("尺寸2（壁厚d(mm)）须小于尺寸1（外径(mm)）的一半").
    std::string reason() const;
};

} // namespace tarvello
