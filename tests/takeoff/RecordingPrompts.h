#pragma once

#include "CustomerOrder.h"
#include "ModalTakeoffPrompts.h"
#include "QuoteDetails.h"
#include "QuoteRequest.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

#include <optional>

// Stands in for the list window's prompts: records every question and message and answers at
// once. The unsaved-changes question is the real box, shown without blocking and answered with
// a key (Enter or Esc), so the answer is what that key gives a user.
class RecordingPrompts : public TakeoffPrompts
{
public:
    Qt::Key unsavedKey = Qt::Key_Escape;
    std::optional<UnsavedAnswer> unsavedAnswer; // answered without the box when set
    // The changed-on-disk question: the real box, answered by pressing this button (its object
    // name) or, when empty, with changedOnDiskKey.
    QString changedOnDiskButton;
    Qt::Key changedOnDiskKey = Qt::Key_Escape;
    bool confirmAnswer = true;
    QString fileName;                  // what the file dialogs return
    QuoteDetails quoteDetails;         // what the quote dialog returns
    QList<QuoteDetails> askedQuotes;   // what it was shown
    QList<QuoteRequest> quoteRequests; // and asked with
    bool quoteAccepted = true;

    QStringList unsavedAsked;
    QStringList changedOnDiskAsked;
    QStringList confirmations;
    QStringList messages;
    QStringList fileDialogs;
    int previews = 0;
    bool matchingAccepted = true;
    std::vector<std::pair<int, ColumnChoice>> matchingAnswer; // (source column, choice)
    QStringList matchingAsked;    // the headers asked about, cells joined by |
    ColumnChoices offeredChoices; // what the last question came pre-filled with

    UnsavedAnswer askUnsaved(QWidget *owner, const QString &listName) override
    {
        unsavedAsked << listName;
        if (unsavedAnswer)
            return *unsavedAnswer;
        const std::unique_ptr<QMessageBox> box =
            ModalTakeoffPrompts::unsavedQuestion(owner, listName);
        box->show();
        QTest::keyClick(box.get(), unsavedKey);
        return ModalTakeoffPrompts::answerOf(*box);
    }
    ChangedOnDiskAnswer askChangedOnDisk(QWidget *owner, const QString &listName) override
    {
        changedOnDiskAsked << listName;
        const std::unique_ptr<QMessageBox> box =
            ModalTakeoffPrompts::changedOnDiskQuestion(owner, listName);
        box->show();
        if (changedOnDiskButton.isEmpty())
            QTest::keyClick(box.get(), changedOnDiskKey);
        else
            box->findChild<QAbstractButton *>(changedOnDiskButton)->click();
        return ModalTakeoffPrompts::changedOnDiskAnswerOf(*box);
    }
    bool confirm(QWidget *, const QString &text, const QString &, const QString &) override
    {
        confirmations << text;
        return confirmAnswer;
    }
    void show(QWidget *, const QString &text, QMessageBox::Icon) override { messages << text; }
    QString openFileName(QWidget *, const QString &folder) override
    {
        fileDialogs << QStringLiteral("open ") + folder;
        return fileName;
    }
    QString saveFileName(QWidget *, const QString &suggestion, const QString &) override
    {
        fileDialogs << QStringLiteral("save ") + suggestion;
        return fileName;
    }
    bool askQuoteDetails(QWidget *, QuoteDetails &details, const QuoteRequest &request) override
    {
        askedQuotes << details;
        quoteRequests << request;
        if (quoteAccepted)
            details = quoteDetails;
        return quoteAccepted;
    }
    void previewPrint(QWidget *, const std::function<void(QPrinter *)> &) override { ++previews; }
    // The column matching: records the header it was asked about, then answers with
    // matchingAnswer where set (columns it does not name keep their pre-filled choice), or
    // cancels when matchingAccepted is false.
    bool matchColumns(QWidget *, const CustomerOrder &order, ColumnChoices &choices) override
    {
        matchingAsked << order.header().join(u'|');
        offeredChoices = choices;
        if (!matchingAccepted)
            return false;
        for (const auto &[column, choice] : matchingAnswer) {
            if (column >= 0 && static_cast<std::size_t>(column) < choices.size())
                choices[static_cast<std::size_t>(column)] = choice;
        }
        return true;
    }
};
