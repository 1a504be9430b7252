#pragma once

#include "ColumnChoice.h"
#include "ImportedOrder.h"
#include "InterimOrderImport.h"

#include <QString>
#include <QStringList>

#include <variant>

class CustomerOrder;
// A customer's table with its header found, or why none could be (a sentence naming the file).
using CustomerOrderReading = std::variant<CustomerOrder, QString>;

// A customer's order on its way into a list: its rows, its header and what each of its columns
// will fill (first from the synonyms; the window's matching or its memory may change that),
// converted into lines on demand.
class CustomerOrder
{
public:
    // fileName names the source in messages ("订单.xlsx"; the window's paste has none).
    static CustomerOrderReading fromRows(const QString &fileName, std::vector<OrderSourceRow> rows);
    // A row that reads as a customer's (or the list's own) header.
    static bool isHeader(const QStringList &cells);

    const QString &fileName() const { return m_fileName; }
    QStringList header() const;
    // The header's row as the spreadsheet numbers it.
    int headerRow() const;
    // The first filled texts below the header in a column, at most count of them.
    QStringList firstValues(int column, int count) const;

    const ColumnChoices &choices() const { return m_layout.choices; }
    // One choice per header cell; other sizes are ignored.
    void setChoices(const ColumnChoices &choices);
    // Every named column of the header fills a column of the list.
    bool understood() const;

    ImportedOrder convert() const;

private:
    CustomerOrder(QString fileName, std::vector<OrderSourceRow> rows, OrderSheetLayout layout);

    QString m_fileName;
    std::vector<OrderSourceRow> m_rows;
    OrderSheetLayout m_layout;
};
