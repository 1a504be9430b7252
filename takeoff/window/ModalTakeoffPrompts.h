#pragma once

#include "TakeoffPrompts.h"

#include <memory>

// The real prompts: modal message boxes titled with the program's name, Qt's file dialogs, the
// quote dialog, the print preview and the column matching.
class ModalTakeoffPrompts : public TakeoffPrompts
{
public:
    // The unsaved-changes question as askUnsaved shows it: 保存 the default (Enter), 取消 the
    // escape button (Esc).
    static std::unique_ptr<QMessageBox> unsavedQuestion(QWidget *owner, const QString &listName);
    static UnsavedAnswer answerOf(const QMessageBox &box);
    // The question before saving over a file changed on disk: 取消 the default and the escape
    // button, so neither Enter nor Esc overwrites.
    static std::unique_ptr<QMessageBox> changedOnDiskQuestion(QWidget *owner,
                                                              const QString &listName);
    static ChangedOnDiskAnswer changedOnDiskAnswerOf(const QMessageBox &box);

    UnsavedAnswer askUnsaved(QWidget *owner, const QString &listName) override;
    ChangedOnDiskAnswer askChangedOnDisk(QWidget *owner, const QString &listName) override;
    bool confirm(QWidget *owner, const QString &text, const QString &yesText,
                 const QString &noText) override;
    void show(QWidget *owner, const QString &text, QMessageBox::Icon icon) override;
    QString openFileName(QWidget *owner, const QString &folder) override;
    QString saveFileName(QWidget *owner, const QString &suggestion, const QString &filter) override;
    bool askQuoteDetails(QWidget *owner, QuoteDetails &details,
                         const QuoteRequest &request) override;
    void previewPrint(QWidget *owner, const std::function<void(QPrinter *)> &paint) override;
    bool matchColumns(QWidget *owner, const CustomerOrder &order, ColumnChoices &choices) override;
};
