#pragma once

#include <QWidget>

class QTextBrowser;

// 使用说明: the list program's help page, shipped inside the program and shown in a plain text
// browser (no browser engine, no network). One window per owner; Esc closes it.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *owner);

    // Shows the owner's help window, made on first use, in front.
    static HelpWindow *showFor(QWidget *owner);
    QTextBrowser &browser() { return *m_browser; }

private:
    QTextBrowser *m_browser;
};
