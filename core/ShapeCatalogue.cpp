#include "ShapeCatalogue.h"

namespace tarvello {

namespace {

std::vector<std::string_view> roundBarSizes()
{
    return {"5.5", "6",   "6.5", "7",   "8",   "9",   "10",  "11",  "12",  "13",  "14",  "15",
            "16",  "17",  "18",  "19",  "20",  "21",  "22",  "23",  "24",  "25",  "26",  "27",
            "28",  "29",  "30",  "31",  "32",  "33",  "34",  "35",  "36",  "38",  "40",  "42",
            "45",  "48",  "50",  "53",  "55",  "56",  "58",  "60",  "63",  "65",  "68",  "70",
            "75",  "80",  "85",  "90",  "95",  "100", "105", "110", "115", "120", "125", "130",
            "140", "150", "160", "170", "180", "190", "200", "220", "250"};
}

// The round-bar sizes up to 200; the two largest are not rolled as square bar.
std::vector<std::string_view> squareBarSizes()
{
    std::vector<std::string_view> sizes = roundBarSizes();
    sizes.resize(sizes.size() - 2);
    return sizes;
}

std::vector<std::string_view> hexagonBarSizes()
{
    return {"8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21",
            "22", "23", "24", "25", "26", "27", "28", "30", "32", "34", "36", "38", "40", "42",
            "45", "48", "50", "53", "55", "56", "58", "60", "63", "65", "68", "70"};
}

std::vector<std::string_view> octagonBarSizes()
{
    return {"16", "18", "20", "22", "25", "28", "30", "32", "34", "36", "38", "40"};
}

std::array<ShapeLayout, ShapeCatalogue::Count> buildLayouts()
{
    constexpr std::optional<std::string_view> hidden;
    // The last two: the wall rule (wallTimes, wallBelow) that says which sections exist.
    // clang-format off
    return {{
        {RoundBar,        "圆钢",        true,  "直径d(mm)",     hidden,      hidden,        hidden,            roundBarSizes(),   0, {}},
        {SquareBar,       "方钢",        true,  "边长a(mm)",     hidden,      hidden,        hidden,            squareBarSizes(),  0, {}},
        {HexagonBar,      "六角钢",      true,  "对边距离a(mm)", hidden,      hidden,        hidden,            hexagonBarSizes(), 0, {}},
        {OctagonBar,      "八角钢",      true,  "对边距离a(mm)", hidden,      hidden,        hidden,            octagonBarSizes(), 0, {}},
        {FlatBar,         "扁钢",        false, "宽度w(mm)",     "厚度d(mm)", hidden,        hidden,            {},                0, {}},
        {EqualAngle,      "等边角钢",    false, "边长a(mm)",     "厚度d(mm)", hidden,        hidden,            {},                1, {0}},
        {UnequalAngle,    "不等边角钢",  false, "长边长a(mm)",   "厚度d(mm)", "短边长b(mm)", hidden,            {},                1, {0, 2}},
        {SeamlessPipe,    "无缝钢管",    false, "外径(mm)",      "壁厚d(mm)", hidden,        hidden,            {},                2, {0}},
        {Channel,         "槽钢",        false, "高度h(mm)",     "腰厚d(mm)", "腿宽b(mm)",   "槽钢型号类别:",   {},                1, {2, 0}},
        {IBeam,           "工字钢",      false, "高度h(mm)",     "腰厚d(mm)", "腿宽b(mm)",   "工字钢型号类别:", {},                1, {2, 0}},
        {Plate,           "钢板",        false, "宽度w(m)",      "厚度d(mm)", hidden,        hidden,            {},                0, {}},
        {RectangularTube, "方管/矩形管", false, "长边长a(mm)",   "厚度d(mm)", "短边长b(mm)", hidden,            {},                2, {0, 2}},
    }};
    // clang-format on
}

} // namespace

const std::array<ShapeLayout, ShapeCatalogue::Count> &ShapeCatalogue::layouts()
{
    static const std::array<ShapeLayout, Count> layouts = buildLayouts();
    return layouts;
}

const ShapeLayout *ShapeCatalogue::lookup(int kind)
{
    if (kind < 0 || kind >= Count)
        return nullptr;
    return &layouts()[static_cast<std::size_t>(kind)];
}

} // namespace tarvello
