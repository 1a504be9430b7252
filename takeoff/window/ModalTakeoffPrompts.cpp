#include "ModalTakeoffPrompts.h"

#include "ColumnMatchingDialog.h"
#include "ProgramTexts.h"
#include "QuoteDetailsDialog.h"
#include "QuotePainter.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

std::unique_ptr<QMessageBox> ModalTakeoffPrompts::unsavedQuestion(QWidget *owner,
                                                                  const QString &listName)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, ProgramTexts::programName(),
        QStringLiteral("“%1”有未保存的更改。\n要保存吗？").arg(listName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box->setObjectName(QStringLiteral("UnsavedQuestion"));
    box->button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
    box->button(QMessageBox::Discard)->setText(QStringLiteral("不保存(&N)"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

TakeoffPrompts::UnsavedAnswer ModalTakeoffPrompts::answerOf(const QMessageBox &box)
{
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Save))
        return UnsavedAnswer::Save;
    if (clicked == box.button(QMessageBox::Discard))
        return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

TakeoffPrompts::UnsavedAnswer ModalTakeoffPrompts::askUnsaved(QWidget *owner,
                                                              const QString &listName)
{
    const std::unique_ptr<QMessageBox> box = unsavedQuestion(owner, listName);
    box->exec();
    return answerOf(*box);
}

std::unique_ptr<QMessageBox> ModalTakeoffPrompts::changedOnDiskQuestion(QWidget *owner,
                                                                        const QString &listName)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, ProgramTexts::programName(),
        QStringLiteral("“%1”在打开或上次保存之后已在磁盘上被改动（另一个窗口或程序）。\n"
                       "覆盖会丢掉那些改动。")
            .arg(listName),
        QMessageBox::NoButton, owner);
    box->setObjectName(QStringLiteral("ChangedOnDiskQuestion"));
    box->addButton(QStringLiteral("覆盖(&O)"), QMessageBox::DestructiveRole)
        ->setObjectName(QStringLiteral("cmdOverwrite"));
    box->addButton(QStringLiteral("另存为(&A)..."), QMessageBox::AcceptRole)
        ->setObjectName(QStringLiteral("cmdSaveAs"));
    QPushButton *cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

TakeoffPrompts::ChangedOnDiskAnswer
ModalTakeoffPrompts::changedOnDiskAnswerOf(const QMessageBox &box)
{
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked->objectName() == QLatin1String("cmdOverwrite"))
        return ChangedOnDiskAnswer::Overwrite;
    if (clicked && clicked->objectName() == QLatin1String("cmdSaveAs"))
        return ChangedOnDiskAnswer::SaveAs;
    return ChangedOnDiskAnswer::Cancel;
}

TakeoffPrompts::ChangedOnDiskAnswer ModalTakeoffPrompts::askChangedOnDisk(QWidget *owner,
                                                                          const QString &listName)
{
    const std::unique_ptr<QMessageBox> box = changedOnDiskQuestion(owner, listName);
    box->exec();
    return changedOnDiskAnswerOf(*box);
}

bool ModalTakeoffPrompts::confirm(QWidget *owner, const QString &text, const QString &yesText,
                                  const QString &noText)
{
    QMessageBox box(QMessageBox::Question, ProgramTexts::programName(), text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.button(QMessageBox::Yes)->setText(yesText);
    box.button(QMessageBox::No)->setText(noText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ModalTakeoffPrompts::show(QWidget *owner, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, ProgramTexts::programName(), text, QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

QString ModalTakeoffPrompts::openFileName(QWidget *owner, const QString &folder)
{
    return QFileDialog::getOpenFileName(owner, QStringLiteral("打开清单或订单"), folder,
                                        ProgramTexts::openFilter());
}

QString ModalTakeoffPrompts::saveFileName(QWidget *owner, const QString &suggestion,
                                          const QString &filter)
{
    return QFileDialog::getSaveFileName(owner, QStringLiteral("保存"), suggestion, filter);
}

bool ModalTakeoffPrompts::askQuoteDetails(QWidget *owner, QuoteDetails &details,
                                          const QuoteRequest &request)
{
    QuoteDetailsDialog dialog(details, request, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    details = dialog.details();
    return true;
}

void ModalTakeoffPrompts::previewPrint(QWidget *owner, const std::function<void(QPrinter *)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QuotePainter::pageLayout());
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter *target) { paint(target); });
    preview.exec();
}

bool ModalTakeoffPrompts::matchColumns(QWidget *owner, const CustomerOrder &order,
                                       ColumnChoices &choices)
{
    ColumnMatchingDialog dialog(order, choices, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices = dialog.choices();
    return true;
}
