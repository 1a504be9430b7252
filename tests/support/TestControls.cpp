#include "TestControls.h"

#include <QListWidget>
#include <QTest>

void clickShape(const QWidget &window, int row)
{
    auto *list = child<QListWidget>(window, QStringLiteral("lstName"));
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}
