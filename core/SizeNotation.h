#pragma once

#include "SizeReading.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// How far a 规格 agrees with the 尺寸 and 长度 a line has typed.
enum class SizeAgreement {
    Agrees,
    DimensionsDisagree, // 规格与尺寸不符
    LengthDisagrees,    // the length in 规格 is not the typed 长度
};

// The 规格 column: a section in the trade's notation, written from a line's 截面 and 尺寸 in one
// canonical form per shape, and read back from the many forms customers write.
class SizeNotation
{
public:
    // The separator the canonical form writes between numbers.
    static constexpr std::string_view Times = "×";

    // The canonical 规格 of a shape (a ShapeKind) from the 尺寸 texts as the list holds them and,
    // for channel and I-beam, the 型号类别 (empty means 一般型号): "Φ50", "50×50", "S22", "50×5",
    // "50×50×5", "75×50×6", "Φ57×3.5", "250×78×7 a", "10×1500" (plate: thickness × width in mm),
    // "40×40×2". None where a 尺寸 the shape needs is not a positive number, or the class is
    // unknown.
    static std::optional<std::string> write(int shape, std::string_view first,
                                            std::string_view second, std::string_view third,
                                            std::string_view sectionClass = {});

    // Reads a 规格 typed, pasted or taken from a customer's column. shape is the line's 截面 (a
    // ShapeKind), none where 截面 is empty: then the prefix and the numbers decide the shape
    // where they can.
    static SizeReading read(std::string_view text, std::optional<int> shape);
    // As read with no 截面, for a product the customer names only an angle (角钢, 角铁): an equal
    // or unequal angle by its legs, with or without the L.
    static SizeReading readAngle(std::string_view text);

    // A read 规格 against the line's typed 尺寸1..3, 型号类别 and 长度 (m). All three 尺寸 empty
    // agree (the reading fills them), as does an empty 长度 or a reading without a length. A
    // typed text that is no number is left to the line's own checks.
    static SizeAgreement agreement(const SizeReading &reading, std::string_view first,
                                   std::string_view second, std::string_view third,
                                   std::string_view sectionClass, std::string_view lengthMetres);
    static std::string_view message(SizeAgreement agreement);
    // The warning of a length in 规格 below 100 mm, which may have been meant in metres.
    static std::string shortLengthWarning(std::string_view millimetres);

    // The forms a shape's 规格 takes, for messages and tooltips: "Φd，如 Φ50、Φ50×6000".
    static std::string_view expectedForm(int shape);
};

} // namespace tarvello
