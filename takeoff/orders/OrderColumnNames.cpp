#include "OrderColumnNames.h"

using tarvello::OrderColumn;

namespace {

struct NamedColumn
{
    OrderColumn column;
    const char16_t *name;
};

constexpr std::array<NamedColumn, OrderColumnNames::Count> NamedColumns{{
    {OrderColumn::Shape, u"截面"},
    {OrderColumn::Grade, u"牌号"},
    {OrderColumn::Density, u"密度"},
    {OrderColumn::SectionClass, u"型号类别"},
    {OrderColumn::Spec, u"规格"},
    {OrderColumn::Dimension1, u"尺寸1"},
    {OrderColumn::Dimension2, u"尺寸2"},
    {OrderColumn::Dimension3, u"尺寸3"},
    {OrderColumn::Thickness, u"厚度"},
    {OrderColumn::Width, u"宽度"},
    {OrderColumn::OuterDiameter, u"外径"},
    {OrderColumn::Wall, u"壁厚"},
    {OrderColumn::Length, u"长度"},
    {OrderColumn::Pieces, u"件数（数量）"},
    {OrderColumn::TargetWeight, u"目标重量"},
    {OrderColumn::UnitPrice, u"单价"},
    {OrderColumn::PriceUnit, u"计价单位"},
    {OrderColumn::WeighedWeight, u"过磅重量"},
    {OrderColumn::Finish, u"表面"},
    {OrderColumn::Remark, u"备注"},
    {OrderColumn::Unit, u"单位"},
    {OrderColumn::UnitWeight, u"单重"},
    {OrderColumn::PieceWeight, u"单件重"},
    {OrderColumn::TotalWeight, u"总重"},
    {OrderColumn::Amount, u"金额"},
}};

const QString ExtraName = QStringLiteral("保留为附加列");

} // namespace

const std::array<OrderColumn, OrderColumnNames::Count> &OrderColumnNames::columns()
{
    static const std::array<OrderColumn, Count> all = [] {
        std::array<OrderColumn, Count> result{};
        for (std::size_t i = 0; i < NamedColumns.size(); ++i)
            result[i] = NamedColumns[i].column;
        return result;
    }();
    return all;
}

QString OrderColumnNames::name(const ColumnChoice &choice)
{
    if (!choice)
        return ExtraName;
    for (const NamedColumn &named : NamedColumns) {
        if (named.column == *choice)
            return QString::fromUtf16(named.name);
    }
    return ExtraName;
}

bool OrderColumnNames::choiceNamed(const QString &name, ColumnChoice &choice)
{
    if (name == ExtraName) {
        choice.reset();
        return true;
    }
    for (const NamedColumn &named : NamedColumns) {
        if (name == QString::fromUtf16(named.name)) {
            choice = named.column;
            return true;
        }
    }
    return false;
}
