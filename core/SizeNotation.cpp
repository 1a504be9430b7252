#include "SizeNotation.h"

#include "DecimalArithmetic.h"
#include "DecimalText.h"
#include "SectionClassList.h"
#include "SectionDesignations.h"
#include "ShapeCatalogue.h"
#include "SizeTokens.h"

#include <algorithm>

namespace tarvello {

namespace {

using Prefix = SizeTokens::Prefix;
using Number = SizeTokens::Number;

constexpr std::int64_t ShortLengthNanos = 100'000'000'000; // 100 mm

// The canonical forms per shape, in shape-list order, as messages show them.
constexpr std::array<std::string_view, ShapeCatalogue::Count> ExpectedForms{
    "Φd，如 Φ50、Φ50×6000",
    "a×a，如 50×50、□50",
    "S a（对边距离），如 S22",
    "S a（对边距离），如 S22",
    "w×d（宽×厚），如 50×5",
    "a×a×d 或 a×d，如 50×50×5、L50×5",
    "a×b×d，如 75×50×6",
    "Φ外径×壁厚，如 Φ57×3.5",
    "h×b×d 或型号，如 250×78×7 a、[10、[25a",
    "h×b×d 或型号，如 200×100×7 a、I20a",
    "d×w（厚×宽，mm），如 10×1500",
    "a×b×d 或 a×d，如 40×40×2、□40×2",
};

bool prefixAllows(Prefix prefix, int shape)
{
    switch (prefix) {
    case Prefix::None:
        return true;
    case Prefix::Round:
        return shape == RoundBar || shape == SeamlessPipe;
    case Prefix::Square:
        return shape == SquareBar || shape == RectangularTube;
    case Prefix::Angle:
        return shape == EqualAngle || shape == UnequalAngle;
    case Prefix::Channel:
        return shape == Channel;
    case Prefix::IBeam:
        return shape == IBeam;
    case Prefix::PlateThickness:
        return shape == Plate;
    case Prefix::Flat:
        return shape == FlatBar || shape == Plate;
    case Prefix::AcrossFlats:
        return shape == HexagonBar || shape == OctagonBar;
    case Prefix::Hexagon:
        return shape == HexagonBar;
    case Prefix::Octagon:
        return shape == OctagonBar;
    }
    return false;
}

std::string_view titleOf(int shape)
{
    return ShapeCatalogue::lookup(shape)->title;
}

std::string canonicalOf(const Number &number)
{
    // Whole numbers without leading zeros, most of what is written, are canonical as they are.
    const std::string_view digits = number.digits;
    if (digits[0] != '0' && digits.find('.') == std::string_view::npos)
        return std::string(digits);
    return DecimalArithmetic::canonical(digits).value_or(std::string());
}

// a ≤ b / 4, exactly.
bool atMostAQuarterOf(const Number &a, const Number &b)
{
    return a.nanos * 4 <= b.nanos;
}

// The numbers of a scanned text split into the plain ones, in order, and a length marked as
// one (6m, L=6000), which must come last.
struct Parts
{
    std::array<const Number *, SizeTokens::MaxNumbers> plain{};
    std::size_t plainCount = 0;
    const Number *markedLength = nullptr;
    const Number *designation = nullptr; // a number with # or a class letter
};

std::optional<Parts> partsOf(const SizeTokens &tokens)
{
    Parts parts;
    for (std::size_t i = 0; i < tokens.count(); ++i) {
        const Number &number = tokens[i];
        if (number.isLength()) {
            if (i + 1 != tokens.count() || number.hash || number.letter != 0)
                return std::nullopt;
            parts.markedLength = &number;
            continue;
        }
        if (!number.isPlain()) {
            if (parts.designation)
                return std::nullopt;
            parts.designation = &number;
        }
        parts.plain[parts.plainCount++] = &number;
    }
    return parts;
}

// Reads the numbers of one shape into a reading; each reader returns how many of the plain
// numbers the section takes (0: the numbers do not fit the shape).
class SectionReader
{
public:
    SectionReader(const Parts &parts, SizeReading &reading)
        : m_parts(parts)
        , m_reading(reading)
    {
    }

    std::size_t read(int shape);
    // A length the section's own rule picked (the largest of a flat's three numbers).
    const Number *lengthInSection() const { return m_lengthInSection; }

private:
    const Number &at(std::size_t index) const { return *m_parts.plain[index]; }
    std::size_t count() const { return m_parts.plainCount; }
    void set(std::size_t slot, const Number &number)
    {
        m_reading.dimensions[slot] = canonicalOf(number);
    }

    std::size_t readSingle();
    std::size_t readSquareBar();
    std::size_t readPipe();
    std::size_t readEqualAngle();
    std::size_t readThreeSided(bool shortFormAllowed);
    std::size_t readRolled(int shape);
    std::size_t readFlat(bool plate);

    const Parts &m_parts;
    SizeReading &m_reading;
    const Number *m_lengthInSection = nullptr;
};

std::size_t SectionReader::read(int shape)
{
    // Only a channel or I-beam carries # or a class letter.
    if (m_parts.designation && shape != Channel && shape != IBeam)
        return 0;
    switch (shape) {
    case RoundBar:
    case HexagonBar:
    case OctagonBar:
        return readSingle();
    case SquareBar:
        return readSquareBar();
    case SeamlessPipe:
        return readPipe();
    case EqualAngle:
        return readEqualAngle();
    case UnequalAngle:
        return readThreeSided(false);
    case RectangularTube:
        return readThreeSided(true);
    case Channel:
    case IBeam:
        return readRolled(shape);
    case FlatBar:
        return readFlat(false);
    case Plate:
        return readFlat(true);
    default:
        return 0;
    }
}

std::size_t SectionReader::readSingle()
{
    if (count() < 1)
        return 0;
    set(0, at(0));
    return 1;
}

// a, or a×a; a second number of another value is the length.
std::size_t SectionReader::readSquareBar()
{
    if (count() < 1)
        return 0;
    set(0, at(0));
    return count() >= 2 && at(1).nanos == at(0).nanos ? 2 : 1;
}

std::size_t SectionReader::readPipe()
{
    if (count() < 2)
        return 0;
    set(0, at(0));
    set(1, at(1));
    return 2;
}

// a×d where the second number is at most a quarter of the first, else a×a×d.
std::size_t SectionReader::readEqualAngle()
{
    if (count() >= 2 && atMostAQuarterOf(at(1), at(0))) {
        set(0, at(0));
        set(1, at(1));
        return 2;
    }
    if (count() < 3 || at(1).nanos != at(0).nanos)
        return 0;
    set(0, at(0));
    set(1, at(2));
    return 3;
}

// a×b×d into 尺寸1 = a, 尺寸3 = b, 尺寸2 = d; a square tube may be written a×d.
std::size_t SectionReader::readThreeSided(bool shortFormAllowed)
{
    if (shortFormAllowed && count() >= 2 && atMostAQuarterOf(at(1), at(0))) {
        set(0, at(0));
        set(2, at(0));
        set(1, at(1));
        return 2;
    }
    if (count() < 3)
        return 0;
    set(0, at(0));
    set(2, at(1));
    set(1, at(2));
    return 3;
}

// h×b×d with the class letter on d, or a designation of the standard's table.
std::size_t SectionReader::readRolled(int shape)
{
    const bool designated = m_parts.designation == m_parts.plain[0] || count() <= 2;
    if (count() >= 1 && designated) {
        if (m_parts.designation && m_parts.designation != m_parts.plain[0])
            return 0;
        const RolledSection *section = SectionDesignations::lookup(
            shape, at(0).digits, at(0).letter ? std::string_view(&at(0).letter, 1) : "");
        if (!section) {
            const std::string letters = SectionDesignations::lettersOf(shape, at(0).digits);
            const std::string name =
                (shape == Channel ? "槽钢 [" : "工字钢 I") + canonicalOf(at(0));
            if (!letters.empty() && at(0).letter == 0) {
                m_reading.error = name + " 只有";
                for (std::size_t i = 0; i < letters.size(); ++i)
                    m_reading.error += (i ? "、" : " ") + canonicalOf(at(0)) + letters[i];
                m_reading.error += "，请写明型号类别";
            } else {
                m_reading.error =
                    "GB/T 706 中没有" + name + (at(0).letter ? std::string(1, at(0).letter) : "");
            }
            return 0;
        }
        m_reading.dimensions = {std::string(section->h), std::string(section->d),
                                std::string(section->b)};
        m_reading.sectionClass = std::string(section->sectionClass);
        return 1;
    }
    if (count() < 3 || (m_parts.designation && m_parts.designation != m_parts.plain[2]) ||
        at(2).hash)
        return 0;
    set(0, at(0));
    set(2, at(1));
    set(1, at(2));
    m_reading.sectionClass =
        at(2).letter ? std::string(1, at(2).letter) : std::string(SectionClassList::General);
    return 3;
}

// The smallest number is the thickness; of two the other is the width, of three the middle one
// is the width and the largest the length. A plate's width goes to 尺寸1 in m.
std::size_t SectionReader::readFlat(bool plate)
{
    if (count() < 2 || count() > 3 || (count() == 3 && m_parts.markedLength))
        return 0;
    std::array<const Number *, 3> sorted{m_parts.plain[0], m_parts.plain[1],
                                         count() == 3 ? m_parts.plain[2] : nullptr};
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count()),
              [](const Number *a, const Number *b) { return a->nanos < b->nanos; });
    set(1, *sorted[0]);
    set(0, *sorted[1]);
    if (plate)
        m_reading.dimensions[0] =
            DecimalArithmetic::shifted(m_reading.dimensions[0], -3).value_or(std::string());
    if (count() == 3)
        m_lengthInSection = sorted[2];
    return count();
}

// Where 截面 is empty: the shape the prefix and numbers decide, or none.
std::optional<int> shapeDecided(Prefix prefix, const Parts &parts)
{
    const std::size_t count = parts.plainCount;
    const auto at = [&parts](std::size_t index) -> const Number & {
        return *parts.plain[index];
    };
    switch (prefix) {
    case Prefix::Round:
        return count >= 2 && at(1).nanos * 2 < at(0).nanos ? SeamlessPipe : RoundBar;
    case Prefix::Angle:
        if (count >= 2 && atMostAQuarterOf(at(1), at(0)))
            return EqualAngle;
        if (count >= 3)
            return at(1).nanos == at(0).nanos ? EqualAngle : UnequalAngle;
        return EqualAngle; // too few numbers: refused with the angle's forms
    case Prefix::Square:
        if ((count >= 2 && atMostAQuarterOf(at(1), at(0))) ||
            (count >= 3 && atMostAQuarterOf(at(2), at(0))))
            return RectangularTube;
        return SquareBar;
    case Prefix::Channel:
        return Channel;
    case Prefix::IBeam:
        return IBeam;
    case Prefix::PlateThickness:
        return Plate;
    case Prefix::Hexagon:
        return HexagonBar;
    case Prefix::Octagon:
        return OctagonBar;
    default:
        return std::nullopt;
    }
}

std::string unreadable(std::string_view text, std::optional<int> shape)
{
    std::string message = "规格“" + std::string(text) + "”无法识别";
    if (!shape)
        return message + "：请填写截面，或写作 Φ50、Φ57×3.5、L50×5、[10 等形式";
    return message + "：" + std::string(titleOf(*shape)) + "应写作 " +
           std::string(ExpectedForms[static_cast<std::size_t>(*shape)]);
}

// The length: a marked one, one plain number after the section, or the one the section's rule
// picked.
bool readLength(const Parts &parts, std::size_t taken, const Number *picked, SizeReading &reading)
{
    const std::size_t rest = parts.plainCount - std::min(taken, parts.plainCount);
    const Number *length = picked ? picked : parts.markedLength;
    if (rest > 1 || (rest == 1 && length))
        return false;
    if (rest == 1)
        length = parts.plain[taken];
    if (!length)
        return true;
    if (length->metres) {
        reading.lengthInMetres = true;
        reading.lengthMillimetres = DecimalArithmetic::shifted(length->digits, 3).value_or("");
        return true;
    }
    reading.lengthMillimetres = canonicalOf(*length);
    if (length->nanos < ShortLengthNanos)
        reading.warnings.push_back(SizeNotation::shortLengthWarning(reading.lengthMillimetres));
    return true;
}

bool anyZero(const SizeTokens &tokens)
{
    for (std::size_t i = 0; i < tokens.count(); ++i) {
        if (tokens[i].nanos == 0)
            return true;
    }
    return false;
}

SizeReading readTokens(std::string_view text, const SizeTokens &tokens, std::optional<int> shape)
{
    SizeReading reading;
    const auto parts = partsOf(tokens);
    if (!parts) {
        reading.error = unreadable(text, shape);
        return reading;
    }
    if (!shape) {
        shape = shapeDecided(tokens.prefix(), *parts);
        if (!shape) {
            reading.error = unreadable(text, shape);
            return reading;
        }
        reading.shapeFound = true;
    } else if (!prefixAllows(tokens.prefix(), *shape)) {
        reading.error = "规格的前缀“" + std::string(tokens.prefixText()) + "”与截面“" +
                        std::string(titleOf(*shape)) + "”不符";
        return reading;
    }
    reading.shape = static_cast<ShapeKind>(*shape);
    if (anyZero(tokens)) {
        reading.error = "规格中的数值必须大于 0";
        return reading;
    }
    SectionReader reader(*parts, reading);
    const std::size_t taken = reader.read(*shape);
    if (taken == 0 || !readLength(*parts, taken, reader.lengthInSection(), reading)) {
        if (reading.error.empty())
            reading.error = unreadable(text, shape);
    }
    return reading;
}

} // namespace

std::string SizeReading::lengthMetres() const
{
    if (lengthMillimetres.empty())
        return {};
    return DecimalArithmetic::shifted(lengthMillimetres, -3).value_or(std::string());
}

SizeReading SizeNotation::read(std::string_view text, std::optional<int> shape)
{
    SizeTokens tokens;
    if (shape && !ShapeCatalogue::lookup(*shape)) {
        SizeReading reading;
        reading.error = "截面无法识别";
        return reading;
    }
    if (!tokens.scan(text)) {
        // The prefix may still say which forms were meant: "[25d" is a channel's.
        SizeReading reading;
        reading.error = unreadable(text, shape ? shape : shapeDecided(tokens.prefix(), Parts()));
        return reading;
    }
    return readTokens(text, tokens, shape);
}

SizeReading SizeNotation::readAngle(std::string_view text)
{
    SizeTokens tokens;
    if (!tokens.scan(text) ||
        (tokens.prefix() != Prefix::None && tokens.prefix() != Prefix::Angle)) {
        SizeReading reading;
        reading.error = unreadable(text, EqualAngle);
        return reading;
    }
    const auto parts = partsOf(tokens);
    const int shape = parts ? shapeDecided(Prefix::Angle, *parts).value_or(EqualAngle) : EqualAngle;
    SizeReading reading = readTokens(text, tokens, shape);
    reading.shapeFound = true;
    return reading;
}

namespace {

std::optional<std::string> positive(std::string_view text)
{
    const auto number = DecimalText::parse(text);
    if (!number || number->negative || number->isZero())
        return std::nullopt;
    return DecimalArithmetic::canonical(text);
}

std::string joined(std::initializer_list<std::string_view> numbers)
{
    std::string text;
    for (std::string_view number : numbers) {
        if (!text.empty())
            text += SizeNotation::Times;
        text += number;
    }
    return text;
}

std::optional<std::string> rolledClassLetter(std::string_view sectionClass)
{
    if (sectionClass.empty() || sectionClass == SectionClassList::General)
        return std::string();
    for (std::string_view known : SectionClassList::texts()) {
        if (known == sectionClass)
            return " " + std::string(known);
    }
    return std::nullopt;
}

bool sameNumber(std::string_view typed, std::string_view read)
{
    if (typed.find_first_not_of(" \t") == std::string_view::npos)
        return read.empty();
    const auto order = DecimalArithmetic::compare(typed, read.empty() ? "0" : read);
    return !order || (*order == 0 && !read.empty());
}

} // namespace

std::optional<std::string> SizeNotation::write(int shape, std::string_view first,
                                               std::string_view second, std::string_view third,
                                               std::string_view sectionClass)
{
    const ShapeLayout *layout = ShapeCatalogue::lookup(shape);
    if (!layout)
        return std::nullopt;
    const auto a = positive(first);
    const auto d = layout->secondCaption ? positive(second) : std::optional<std::string>("");
    const auto b = layout->thirdCaption ? positive(third) : std::optional<std::string>("");
    if (!a || !d || !b)
        return std::nullopt;
    switch (shape) {
    case RoundBar:
        return "Φ" + *a;
    case SquareBar:
        return joined({*a, *a});
    case HexagonBar:
    case OctagonBar:
        return "S" + *a;
    case FlatBar:
        return joined({*a, *d});
    case EqualAngle:
        return joined({*a, *a, *d});
    case SeamlessPipe:
        return "Φ" + joined({*a, *d});
    case Channel:
    case IBeam: {
        const auto letter = rolledClassLetter(sectionClass);
        if (!letter)
            return std::nullopt;
        return joined({*a, *b, *d}) + *letter;
    }
    case Plate:
        return joined({*d, *DecimalArithmetic::shifted(*a, 3)});
    default: // UnequalAngle, RectangularTube
        return joined({*a, *b, *d});
    }
}

SizeAgreement SizeNotation::agreement(const SizeReading &reading, std::string_view first,
                                      std::string_view second, std::string_view third,
                                      std::string_view sectionClass, std::string_view lengthMetres)
{
    const std::array<std::string_view, 3> typed{first, second, third};
    const bool filled = std::any_of(typed.begin(), typed.end(), [](std::string_view text) {
        return text.find_first_not_of(" \t") != std::string_view::npos;
    });
    if (filled) {
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (!sameNumber(typed[i], reading.dimensions[i]))
                return SizeAgreement::DimensionsDisagree;
        }
        if (reading.shape == Channel || reading.shape == IBeam) {
            const std::size_t begin = sectionClass.find_first_not_of(" \t");
            const std::string_view typedClass =
                begin == std::string_view::npos
                    ? SectionClassList::General
                    : sectionClass.substr(begin, sectionClass.find_last_not_of(" \t") + 1 - begin);
            if (typedClass != reading.sectionClass)
                return SizeAgreement::DimensionsDisagree;
        }
    }
    const bool lengthTyped = lengthMetres.find_first_not_of(" \t") != std::string_view::npos;
    if (lengthTyped && !reading.lengthMillimetres.empty() &&
        !sameNumber(lengthMetres, reading.lengthMetres()))
        return SizeAgreement::LengthDisagrees;
    return SizeAgreement::Agrees;
}

std::string_view SizeNotation::message(SizeAgreement agreement)
{
    switch (agreement) {
    case SizeAgreement::DimensionsDisagree:
        return "规格与尺寸不符";
    case SizeAgreement::LengthDisagrees:
        return "规格中的长度与长度不符";
    default:
        return {};
    }
}

std::string SizeNotation::shortLengthWarning(std::string_view millimetres)
{
    const std::string length(millimetres);
    return "规格中的长度 " + length + " mm 不足 100 mm：是否应为 " + length + " m？";
}

std::string_view SizeNotation::expectedForm(int shape)
{
    if (!ShapeCatalogue::lookup(shape))
        return {};
    return ExpectedForms[static_cast<std::size_t>(shape)];
}

} // namespace tarvello
