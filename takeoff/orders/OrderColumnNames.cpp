#include "OrderColumnNames.h"

#include "OrderImport.h"

using tarvello::OrderColumn;
using tarvello::OrderImport;

namespace {

const QString ExtraName = QStringLiteral("保留为附加列");

} // namespace

const std::vector<OrderColumn> &OrderColumnNames::columns()
{
    return OrderImport::matchableColumns();
}

QString OrderColumnNames::name(const ColumnChoice &choice)
{
    if (!choice)
        return ExtraName;
    return QString::fromUtf8(OrderImport::columnName(*choice));
}

bool OrderColumnNames::choiceNamed(const QString &name, ColumnChoice &choice)
{
    if (name == ExtraName) {
        choice.reset();
        return true;
    }
    for (std::size_t i = 0; i < tarvello::OrderColumnCount; ++i) {
        const auto column = static_cast<OrderColumn>(i);
        if (name == QString::fromUtf8(OrderImport::columnName(column))) {
            choice = column;
            return true;
        }
    }
    return false;
}
