#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing but a plain variable: the pipe's writing end.
volatile sig_atomic_t writingEnd = -1;

void setDisposition(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        sigaction(signalNumber, &action, nullptr);
}

void onSignal(int)
{
    const char byte = 1;
    const int fd = writingEnd;
    if (fd >= 0) {
        // A full pipe already holds the news.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    setDisposition(SIG_DFL);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pipe) != 0)
        return;
    ::fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::received);
    writingEnd = m_pipe[1];
    setDisposition(onSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    setDisposition(SIG_DFL);
    writingEnd = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::received()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_pipe[0], &byte, 1);
    m_notifier->setEnabled(false);
    // Leaves every event loop, the modal windows' too; the windows then go as on closing.
    QCoreApplication::quit();
}
