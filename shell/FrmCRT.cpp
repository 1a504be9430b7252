#include "FrmCRT.h"

// The pane reaches 20 pixels below the client area; the window clips it.
FrmCRT::FrmCRT(const QUrl &site, QWidget *owner)
    : ReferenceWindow({QStringLiteral("牌号对照"), QSize(842, 781), QRect(0, 0, 841, 801),
                       QRect(289, 96, 265, 89), QStringLiteral("/qzr/ZWDZ.htm")},
                      site, owner)
{
    setObjectName(QStringLiteral("FrmCRT"));
}
