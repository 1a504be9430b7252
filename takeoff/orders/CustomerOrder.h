#pragma once

#include "ColumnChoice.h"
#include "ImportedOrder.h"
#include "OrderLayout.h"
#include "OrderTable.h"

#include <QString>
#include <QStringList>

#include <variant>

class CustomerOrder;
// A customer's table with its header found, or why none could be (the workbook reader's
// sentence names the file; the import's reasons do not, and the caller says which file).
using OrderOrRefusal = std::variant<CustomerOrder, QString>;

// A customer's order on its way into a list, over core's OrderImport: its rows, its header and
// what each of its columns will fill (first from the synonyms; the window's matching or its
// memory may change that), converted into evaluated lines on demand.
class CustomerOrder
{
public:
    // fileName names the source in messages ("订单.xlsx"; the window's paste has none).
    static OrderOrRefusal fromRows(const QString &fileName, tarvello::OrderTable table);
    // A row that reads as a customer's (or the list's own) header: two columns named at least.
    static bool isHeader(const QStringList &cells);

    const QString &fileName() const { return m_fileName; }
    QStringList header() const;
    // The header's row as the source numbers it.
    int headerRow() const;
    // The first filled texts below the header in a column, at most count of them.
    QStringList firstValues(int column, int count) const;

    ColumnChoices choices() const { return m_layout.matching(); }
    // One choice per header cell (what a dialog or the memory gives).
    void setChoices(const ColumnChoices &choices);
    // Every named column of the header fills a column of the list.
    bool understood() const { return m_layout.fullyUnderstood(); }

    ImportedOrder convert() const;

private:
    CustomerOrder(QString fileName, tarvello::OrderTable table, tarvello::OrderLayout layout);

    QString m_fileName;
    tarvello::OrderTable m_table;
    tarvello::OrderLayout m_layout;
};
