#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C in a terminal, kill) into the ordinary end
// of the event loop, so the program ends as closing it does and the windows' clean-up runs.
// The handler only writes to a pipe that the event loop reads; a second signal while the
// program is ending takes the default action and ends it at once. One instance per program.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void received();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
