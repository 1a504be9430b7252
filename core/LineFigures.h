#pragma once

#include "DecimalText.h"
#include "PriceUnit.h"
#include "PricingProblem.h"
#include "TakeoffField.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvello {

struct PricedLine;
struct ShapeLayout;

// What a line computes to, kept small (a list holds a million): figures are exact decimals in
// whole units of their last shown digit, weights in 1/10000 kg (or kg/m), amounts in 1/100 元.
// A bad line keeps only what is wrong and where (its figures are not meaningful); reason()
// builds the Chinese text on demand. A valid line may carry one warning (warningReason()).
struct LineFigures
{
    enum class State : std::uint8_t { Blank, Error, Valid };

    // Which of 长度, 件数 and 目标重量 a line has, and so which one is computed; or a charge.
    enum class Quantities : std::uint8_t {
        LengthAndPieces,  // 长度 and 件数 typed
        LengthFromTarget, // 件数 and 目标重量: 长度 the shortest whole mm reaching it
        PiecesFromTarget, // 长度 and 目标重量: 件数 the fewest whole pieces reaching it
        WeightOnly, // 目标重量 alone, an order by weight: 总重 = 目标重量, no pieces
        Charge,     // a 费用 line: 金额 alone
    };

    // What a valid line should be checked for; warningField() says which field.
    enum class Warning : std::uint8_t {
        None,
        WeighedFarOff, // 过磅重量 off 总重 by more than 10 % (as WeighedWeightCheck says)
        LongLength,    // 长度 above TakeoffColumns::PlausibleLengthMetres
        LongComputedLength,  // the same for a length computed from 目标重量
        HeavyPiece,          // 单件重 above TakeoffColumns::PlausiblePieceKilograms
        ShortSizeTextLength, // a length in 规格 below 100 mm, perhaps meant in metres
    };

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
        PiecesUnreachable,         // the target needs more pieces than 件数's bound
        // A plate wider than TakeoffColumns::PlausiblePlateWidthMetres, most likely typed in
        // mm; pieceWeight holds the width typed in 1/10000 m, or -1 beyond four decimals.
        PlateTooWide,
        // 规格 fits no form of the line's shape (LineEvaluator::reason says exactly why), names
        // other 尺寸 than those typed, or a length other than 长度.
        SizeTextUnreadable,
        SizeTextDisagrees,
        SizeTextLengthDisagrees,
        // The money module's refusals, by its names; reason() gives pricingProblemText.
        UnknownUnit,
        WeightLineByCount,
        MetreWithoutLength,
        ChargeByWeight,
        ChargeHasDimensions,
        ChargeHasWeight,
        WeighedNotPositive,
        WeighedTooLarge,
    };

    State state = State::Blank;
    Error error = Error::None;
    std::int8_t shape = -1; // the ShapeKind, once 截面 is known
    TakeoffField errorField = TakeoffField::Shape;
    Quantities quantities = Quantities::LengthAndPieces;
    PriceUnit::Kind priceUnit = PriceUnit::Kind::PerKilogram; // of 单价 (a charge's: per piece)
    Warning warning = Warning::None;
    bool hasAmount = false;             // 单价 given
    std::int32_t pieces = 0;            // typed or computed; 0 on a weight line or a charge without
    std::int32_t lengthMillimetres = 0; // the length used, typed or computed; 0 where none
    std::int64_t unitWeight = 0;        // 单重, 1/10000 kg/m
    // 单件重, 1/10000 kg; on a weight line, which has no piece, its 总重 (= 目标重量).
    std::int64_t pieceWeight = 0;
    std::int64_t unitPrice = 0; // 单价 as typed, 1/10000 元 per 计价单位 (< 0 on a discount)
    std::int64_t weighedWeight = 0; // 过磅重量, 1/10000 kg; 0 where none is given

    bool lengthComputed() const { return quantities == Quantities::LengthFromTarget; }
    bool piecesComputed() const { return quantities == Quantities::PiecesFromTarget; }
    bool isWeightLine() const { return quantities == Quantities::WeightOnly; }
    bool isCharge() const { return quantities == Quantities::Charge; }
    bool hasWeighedWeight() const { return weighedWeight != 0; }

    // 总重 (1/10000 kg, 0 on a charge), 计价重量 (过磅重量 where given, else 总重) and 金额
    // (1/100 元 by 计价单位, LineAmount or ChargeLine; 0 without 单价) follow exactly from the
    // stored figures, so they are not stored.
    WideUnits totalWeight() const;
    WideUnits pricingWeight() const;
    WideUnits amount() const;
    // The line as a quote's totals count it (a valid line).
    PricedLine pricedLine() const;

    // The figure a column shows, in whole units of its decimals: a computed 长度 or 件数,
    // 单重, 单件重, 总重 (none of them on a charge, no 单件重 on a weight line), and 金额
    // where 单价 is given; none for any other column or a line that is not valid.
    // appendFigure writes it as canonical text and says whether there was one.
    std::optional<WideUnits> figure(TakeoffField field) const;
    bool appendFigure(std::string &out, TakeoffField field) const;

    bool isValid() const { return state == State::Valid; }
    bool isError() const { return state == State::Error; }
    bool isBlank() const { return state == State::Blank; }
    bool hasWarning() const { return isValid() && warning != Warning::None; }

    // State::Error: the reason in Chinese, naming the field
    // ("尺寸2（壁厚d(mm)）须小于尺寸1（外径(mm)）的一半").
    std::string reason() const;
    // A warning: the field it concerns and its text in Chinese ("长度超过 100 m，请核对").
    TakeoffField warningField() const;
    std::string warningReason() const;

    // The money module's problem behind an error, and the error a refusal of it makes.
    std::optional<PricingProblem> pricingProblem() const;
    static Error errorOf(PricingProblem problem);

private:
    // The two halves of reason: what is wrong with an entry as typed (missing, not a number,
    // out of bounds), and what its figures cannot give; none for an error of neither kind.
    std::optional<std::string> entryReason(const ShapeLayout *layout) const;
    std::optional<std::string> figureReason(const ShapeLayout *layout) const;
};

} // namespace tarvello
