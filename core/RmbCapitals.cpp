#include "RmbCapitals.h"

#include <array>
#include <cstdint>

namespace tarvello {

namespace {

constexpr std::array<std::string_view, 10> digitNames{"零", "壹", "贰", "叁", "肆",
                                                      "伍", "陆", "柒", "捌", "玖"};
// The place inside a group of four digits.
constexpr std::array<std::string_view, 4> placeNames{"", "拾", "佰", "仟"};

// The group of four digits starting at position group × 4 from the right.
std::uint64_t groupOf(std::uint64_t yuan, int group)
{
    for (int i = 0; i < group; ++i)
        yuan /= 10'000;
    return yuan % 10'000;
}

// After the last digit of a group: 万 behind the 万s and behind the 万s of 亿s, 亿 behind the
// 亿s when there are any (壹万亿 has a zero group of 亿s, and still its 亿).
void appendGroupName(std::string &text, std::uint64_t yuan, int group)
{
    if ((group == 1 || group == 3) && groupOf(yuan, group) != 0)
        text += "万";
    else if (group == 2 && (groupOf(yuan, 2) != 0 || groupOf(yuan, 3) != 0))
        text += "亿";
}

void appendWholeYuan(std::string &text, std::uint64_t yuan)
{
    std::array<int, RmbCapitals::maximumWholeDigits> digits{};
    std::uint64_t rest = yuan;
    for (int &digit : digits) {
        digit = static_cast<int>(rest % 10);
        rest /= 10;
    }
    bool written = false;
    bool zeroPending = false;
    for (int place = RmbCapitals::maximumWholeDigits - 1; place >= 0; --place) {
        const int digit = digits[static_cast<std::size_t>(place)];
        if (digit == 0) {
            zeroPending = written;
        } else {
            if (zeroPending)
                text += digitNames[0];
            zeroPending = false;
            written = true;
            text += digitNames[static_cast<std::size_t>(digit)];
            text += placeNames[static_cast<std::size_t>(place % 4)];
        }
        if (place % 4 == 0 && place > 0)
            appendGroupName(text, yuan, place / 4);
    }
}

} // namespace

std::optional<std::string> RmbCapitals::of(WideUnits amount)
{
    constexpr WideUnits limit = 10'000'000'000'000'000; // 10^16 yuan
    if (amount < 0 || amount / 100 >= limit)
        return std::nullopt;
    const auto yuan = static_cast<std::uint64_t>(amount / 100);
    const auto jiao = static_cast<std::size_t>(amount / 10 % 10);
    const auto fen = static_cast<std::size_t>(amount % 10);

    std::string text = "人民币";
    if (yuan != 0) {
        appendWholeYuan(text, yuan);
        text += "元";
    }
    if (jiao == 0 && fen == 0) {
        if (yuan == 0)
            text += "零元";
        text += "整";
        return text;
    }
    if (jiao != 0) {
        text += digitNames[jiao];
        text += "角";
    } else if (yuan != 0) {
        text += digitNames[0];
    }
    if (fen != 0) {
        text += digitNames[fen];
        text += "分";
    }
    return text;
}

} // namespace tarvello
