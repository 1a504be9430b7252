#include "SectionDesignations.h"

#include "DecimalArithmetic.h"
#include "SectionClassList.h"

namespace tarvello {

namespace {

constexpr std::string_view General = SectionClassList::General;

// GB/T 706-2016 热轧型钢, the channel and I-beam tables: h, b, d in mm, as published in the
// section tables of ThinkerHua/SectionSteelCalculationTool, SectionSteel/GBData.cs (lists CHAN
// and I). The rows a second published table has agree with it (see the tests).
std::vector<RolledSection> channelSections()
{
    const ShapeKind c = Channel;
    return {
        {c, "5", General, "50", "37", "4.5"},     {c, "6.3", General, "63", "40", "4.8"},
        {c, "6.5", General, "65", "40", "4.3"},   {c, "8", General, "80", "43", "5"},
        {c, "10", General, "100", "48", "5.3"},   {c, "12", General, "120", "53", "5.5"},
        {c, "12.6", General, "126", "53", "5.5"}, {c, "14", "a", "140", "58", "6"},
        {c, "14", "b", "140", "60", "8"},         {c, "16", "a", "160", "63", "6.5"},
        {c, "16", "b", "160", "65", "8.5"},       {c, "18", "a", "180", "68", "7"},
        {c, "18", "b", "180", "70", "9"},         {c, "20", "a", "200", "73", "7"},
        {c, "20", "b", "200", "75", "9"},         {c, "22", "a", "220", "77", "7"},
        {c, "22", "b", "220", "79", "9"},         {c, "24", "a", "240", "78", "7"},
        {c, "24", "b", "240", "80", "9"},         {c, "24", "c", "240", "82", "11"},
        {c, "25", "a", "250", "78", "7"},         {c, "25", "b", "250", "80", "9"},
        {c, "25", "c", "250", "82", "11"},        {c, "27", "a", "270", "82", "7.5"},
        {c, "27", "b", "270", "84", "9.5"},       {c, "27", "c", "270", "86", "11.5"},
        {c, "28", "a", "280", "82", "7.5"},       {c, "28", "b", "280", "84", "9.5"},
        {c, "28", "c", "280", "86", "11.5"},      {c, "30", "a", "300", "85", "7.5"},
        {c, "30", "b", "300", "87", "9.5"},       {c, "30", "c", "300", "89", "11.5"},
        {c, "32", "a", "320", "88", "8"},         {c, "32", "b", "320", "90", "10"},
        {c, "32", "c", "320", "92", "12"},        {c, "36", "a", "360", "96", "9"},
        {c, "36", "b", "360", "98", "11"},        {c, "36", "c", "360", "100", "13"},
        {c, "40", "a", "400", "100", "10.5"},     {c, "40", "b", "400", "102", "12.5"},
        {c, "40", "c", "400", "104", "14.5"},
    };
}

std::vector<RolledSection> iBeamSections()
{
    const ShapeKind i = IBeam;
    return {
        {i, "10", General, "100", "68", "4.5"}, {i, "12", General, "120", "74", "5"},
        {i, "12.6", General, "126", "74", "5"}, {i, "14", General, "140", "80", "5.5"},
        {i, "16", General, "160", "88", "6"},   {i, "18", General, "180", "94", "6.5"},
        {i, "20", "a", "200", "100", "7"},      {i, "20", "b", "200", "102", "9"},
        {i, "22", "a", "220", "110", "7.5"},    {i, "22", "b", "220", "112", "9.5"},
        {i, "24", "a", "240", "116", "8"},      {i, "24", "b", "240", "118", "10"},
        {i, "25", "a", "250", "116", "8"},      {i, "25", "b", "250", "118", "10"},
        {i, "27", "a", "270", "122", "8.5"},    {i, "27", "b", "270", "124", "10.5"},
        {i, "28", "a", "280", "122", "8.5"},    {i, "28", "b", "280", "124", "10.5"},
        {i, "30", "a", "300", "126", "9"},      {i, "30", "b", "300", "128", "11"},
        {i, "30", "c", "300", "130", "13"},     {i, "32", "a", "320", "130", "9.5"},
        {i, "32", "b", "320", "132", "11.5"},   {i, "32", "c", "320", "134", "13.5"},
        {i, "36", "a", "360", "136", "10"},     {i, "36", "b", "360", "138", "12"},
        {i, "36", "c", "360", "140", "14"},     {i, "40", "a", "400", "142", "10.5"},
        {i, "40", "b", "400", "144", "12.5"},   {i, "40", "c", "400", "146", "14.5"},
        {i, "45", "a", "450", "150", "11.5"},   {i, "45", "b", "450", "152", "13.5"},
        {i, "45", "c", "450", "154", "15.5"},   {i, "50", "a", "500", "158", "12"},
        {i, "50", "b", "500", "160", "14"},     {i, "50", "c", "500", "162", "16"},
        {i, "55", "a", "550", "166", "12.5"},   {i, "55", "b", "550", "168", "14.5"},
        {i, "55", "c", "550", "170", "16.5"},   {i, "56", "a", "560", "166", "12.5"},
        {i, "56", "b", "560", "168", "14.5"},   {i, "56", "c", "560", "170", "16.5"},
        {i, "63", "a", "630", "176", "13"},     {i, "63", "b", "630", "178", "15"},
        {i, "63", "c", "630", "180", "17"},
    };
}

} // namespace

bool RolledSection::hasLetter() const
{
    return sectionClass != SectionClassList::General;
}

const std::vector<RolledSection> &SectionDesignations::sections(int shape)
{
    static const std::vector<RolledSection> channels = channelSections();
    static const std::vector<RolledSection> iBeams = iBeamSections();
    static const std::vector<RolledSection> none;
    return shape == Channel ? channels : shape == IBeam ? iBeams : none;
}

const RolledSection *SectionDesignations::lookup(int shape, std::string_view size,
                                                 std::string_view letter)
{
    // The table's sizes are canonical texts.
    const auto canonical = DecimalArithmetic::canonical(size);
    if (!canonical)
        return nullptr;
    const std::string_view wanted = letter.empty() ? General : letter;
    for (const RolledSection &section : sections(shape)) {
        if (section.sectionClass == wanted && section.size == *canonical)
            return &section;
    }
    return nullptr;
}

std::string SectionDesignations::lettersOf(int shape, std::string_view size)
{
    std::string letters;
    const auto canonical = DecimalArithmetic::canonical(size);
    if (!canonical)
        return letters;
    for (const RolledSection &section : sections(shape)) {
        if (section.hasLetter() && section.size == *canonical)
            letters.append(section.sectionClass);
    }
    return letters;
}

std::string SectionDesignations::designation(const RolledSection &section)
{
    std::string text = section.shape == Channel ? "[" : "I";
    text.append(section.size);
    if (section.hasLetter())
        text.append(section.sectionClass);
    return text;
}

} // namespace tarvello
