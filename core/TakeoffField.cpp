#include "TakeoffField.h"

#include "ShapeLayout.h"

#include <string>

namespace tarvello {

namespace {

constexpr std::string_view FullWidthSpace = "\xE3\x80\x80"; // U+3000

// Full-width forms U+FF01..U+FF5E (three UTF-8 bytes EF BC 81 .. EF BD 9E) as ASCII, so
// "尺寸１" is "尺寸1"; blanks dropped.
std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            const unsigned code = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
        }
        if (text.substr(i, FullWidthSpace.size()) == FullWidthSpace) {
            i += FullWidthSpace.size() - 1;
            continue;
        }
        if (c == ' ' || c == '\t')
            continue;
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

const std::array<std::string_view, TakeoffColumns::Count> &TakeoffColumns::headers()
{
    static constexpr std::array<std::string_view, Count> headers{
        "截面",       "牌号",       "密度(g/cm³)", "型号类别",     "尺寸1",       "尺寸2",
        "尺寸3",      "长度(m)",    "件数",        "目标重量(kg)", "单价(元/kg)", "备注",
        "单重(kg/m)", "单件重(kg)", "总重(kg)",    "金额(元)",
    };
    return headers;
}

const std::array<std::string_view, TakeoffColumns::Count> &TakeoffColumns::names()
{
    static constexpr std::array<std::string_view, Count> names{
        "截面", "牌号",     "密度", "型号类别", "尺寸1", "尺寸2",  "尺寸3", "长度",
        "件数", "目标重量", "单价", "备注",     "单重",  "单件重", "总重",  "金额",
    };
    return names;
}

std::optional<TakeoffField> TakeoffColumns::recognise(std::string_view header)
{
    std::string name = folded(header);
    // "（" was folded to "(" with the other full-width forms; a BOM is no part of a name.
    if (name.rfind("\xEF\xBB\xBF", 0) == 0)
        name.erase(0, 3);
    const std::size_t unit = name.find('(');
    if (unit != std::string::npos)
        name.resize(unit);
    for (int i = 0; i < Count; ++i) {
        if (names()[static_cast<std::size_t>(i)] == name)
            return static_cast<TakeoffField>(i);
    }
    return std::nullopt;
}

bool TakeoffColumns::isNumeric(TakeoffField field)
{
    switch (field) {
    case TakeoffField::Density:
    case TakeoffField::Dimension1:
    case TakeoffField::Dimension2:
    case TakeoffField::Dimension3:
    case TakeoffField::Length:
    case TakeoffField::Pieces:
    case TakeoffField::TargetWeight:
    case TakeoffField::UnitPrice:
        return true;
    default:
        return false;
    }
}

std::optional<std::string_view> TakeoffColumns::caption(const ShapeLayout &layout,
                                                        TakeoffField field)
{
    switch (field) {
    case TakeoffField::Dimension1:
        return layout.firstCaption;
    case TakeoffField::Dimension2:
        return layout.secondCaption;
    case TakeoffField::Dimension3:
        return layout.thirdCaption;
    case TakeoffField::SectionClass:
        return layout.classCaption;
    default:
        return std::nullopt;
    }
}

} // namespace tarvello
