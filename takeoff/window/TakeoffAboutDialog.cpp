#include "TakeoffAboutDialog.h"

#include "ProgramIcon.h"
#include "ProgramTexts.h"
#include "TakeoffBuildSettings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TakeoffAboutDialog::TakeoffAboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TakeoffAboutDialog"));
    setWindowTitle(QStringLiteral("关于 %1").arg(ProgramTexts::programName()));

    auto *picture = new QLabel;
    picture->setPixmap(ProgramIcon::takeoffIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    auto *name = new QLabel(ProgramTexts::programName());
    name->setObjectName(QStringLiteral("lblProduct"));
    QFont bigger = name->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    bigger.setBold(true);
    name->setFont(bigger);

    auto *purpose = new QLabel(QStringLiteral(
        "不锈钢材料的订货与盘点清单：每行的单重、单件重、总重与金额，合计件数、总重与金额；"
        "清单保存为 CSV，可导出 Excel 与 PDF 报价单。"));
    purpose->setWordWrap(true);
    auto *version = new QLabel(QStringLiteral("版本 %1").arg(TakeoffBuildSettings::version()));
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *copyright = new QLabel(TakeoffBuildSettings::copyright());
    auto *contact = new QLabel(TakeoffBuildSettings::contact());
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *texts = new QVBoxLayout;
    for (QLabel *label : {name, purpose, version, copyright, contact})
        texts->addWidget(label);
    auto *body = new QHBoxLayout;
    body->addWidget(picture);
    body->addLayout(texts, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // As tall as the wrapped text needs at this width: a dialog's own minimum height does not
    // count the lines a word-wrapped label breaks into.
    const int width = 440;
    setFixedSize(width, heightForWidth(width));
}
