#pragma once

// The main window: a gradient title band holding the toolbar, over the gradient page
// background that holds the page pane with the maker's start page.
// Data flow: toolbar Click -> a freshly made window, shown modally (exec) with this as owner.
// Load -> Navigate2(start page); DownloadComplete -> page-pane rule -> the pane hides and the
// page background shows while the site cannot be reached.

#include "NumberFormat.h"

#include <QUrl>
#include <QWidget>

class MessageBoxSink;
class ProgressBar;
class WebBrowser;

class FrmMain : public QWidget
{
    Q_OBJECT
public:
    // Runs the load handler; shown, it is centred on the screen. site: the maker's web site, e.g.
    // http://tarvello.example/; format and messages are handed on to the calculator.
    FrmMain(const QUrl &site, const tarvello::NumberFormat &format, MessageBoxSink &messages,
            QWidget *parent = nullptr);

private:
    void createPanels();
    void createToolbar();

    void Form_Load();
    void cmdCal_Click();
    void cmdCRT_Click();
    void cmdTable_Click();
    void cmdAbout_Click();
    void WebBrowser1_DownloadComplete();

    QUrl m_site;
    tarvello::NumberFormat m_format;
    MessageBoxSink &m_messages;

    ProgressBar *ProgressBar1 = nullptr;
    ProgressBar *PBAR = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
};
