#include "FrmTable.h"

FrmTable::FrmTable(const QUrl &site, QWidget *owner)
    : ReferenceWindow({QStringLiteral("化学成分"), QSize(845, 779), QRect(0, 0, 841, 777),
                       QRect(290, 112, 265, 89), QStringLiteral("/qzr/CFDZ.htm")},
                      site, owner)
{
    setObjectName(QStringLiteral("FrmTable"));
}
