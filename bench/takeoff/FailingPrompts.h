#pragma once

#include "QuoteRequest.h"
#include "TakeoffPrompts.h"

// The window's prompts while measuring: no question or message may come up.
class FailingPrompts : public TakeoffPrompts
{
public:
    UnsavedAnswer askUnsaved(QWidget *, const QString &) override { fail(); }
    ChangedOnDiskAnswer askChangedOnDisk(QWidget *, const QString &) override { fail(); }
    bool confirm(QWidget *, const QString &, const QString &, const QString &) override { fail(); }
    void show(QWidget *, const QString &text, QMessageBox::Icon) override
    {
        qFatal("unexpected message: %s", qPrintable(text));
    }
    QString openFileName(QWidget *, const QString &) override { fail(); }
    QString saveFileName(QWidget *, const QString &, const QString &) override { fail(); }
    bool askQuoteDetails(QWidget *, QuoteDetails &, const QuoteRequest &) override { fail(); }
    void previewPrint(QWidget *, const std::function<void(QPrinter *)> &) override { fail(); }
    bool matchColumns(QWidget *, const CustomerOrder &, ColumnChoices &) override { fail(); }

private:
    [[noreturn]] static void fail() { qFatal("unexpected question while measuring"); }
};
