#pragma once

#include "ColumnChoice.h"

#include <QMessageBox>
#include <QString>

#include <functional>

class CustomerOrder;
class QPrinter;

class QWidget;
struct QuoteDetails;
struct QuoteRequest;

// Where the list window asks its questions and shows its messages, so tests can answer them
// instead of blocking. Titles and buttons are the sink's.
class TakeoffPrompts
{
public:
    enum class UnsavedAnswer { Save, Discard, Cancel };
    enum class ChangedOnDiskAnswer { Overwrite, SaveAs, Cancel };

    virtual ~TakeoffPrompts() = default;

    // 保存 / 不保存 / 取消 for a list with unsaved changes (Enter = 保存, Esc = 取消).
    virtual UnsavedAnswer askUnsaved(QWidget *owner, const QString &listName) = 0;
    // 覆盖 / 另存为 / 取消 before saving over a list file that changed on disk since it was
    // opened or saved here (Esc = 取消).
    virtual ChangedOnDiskAnswer askChangedOnDisk(QWidget *owner, const QString &listName) = 0;
    // A yes/no question (leaving error lines out of an export, restoring a recovery copy).
    virtual bool confirm(QWidget *owner, const QString &text, const QString &yesText,
                         const QString &noText) = 0;
    virtual void show(QWidget *owner, const QString &text, QMessageBox::Icon icon) = 0;

    // File names; empty when the user cancels.
    virtual QString openFileName(QWidget *owner, const QString &folder) = 0;
    virtual QString saveFileName(QWidget *owner, const QString &suggestion,
                                 const QString &filter) = 0;
    // The quote's head, tax and subtotals and the seller's block, with the last customers to
    // pick from; false when cancelled.
    virtual bool askQuoteDetails(QWidget *owner, QuoteDetails &details,
                                 const QuoteRequest &request) = 0;
    // The print preview: paint draws the pages on whatever printer the user ends up printing to.
    virtual void previewPrint(QWidget *owner, const std::function<void(QPrinter *)> &paint) = 0;
    // What each column of a customer's header will fill: choices come pre-filled and go back as
    // chosen; false when cancelled (then nothing is opened or pasted).
    virtual bool matchColumns(QWidget *owner, const CustomerOrder &order,
                              ColumnChoices &choices) = 0;
};
