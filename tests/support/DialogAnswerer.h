#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QDialog;

// Looks out, from the event loop (nested ones included), for dialogs that appear while a test
// runs (a page's alert boxes and the like), as a user would see them, records each and answers
// it, so that a test never blocks on one. Cancel closes every dialog as Esc would; Accept
// presses a message box's OK and gives an input dialog the prompt answer (other dialogs are
// still cancelled). Windows listed as expected are left alone.
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    enum class Answer { Cancel, Accept };

    struct Seen
    {
        QString className;
        QString text;            // the box's message or the input dialog's label
        QPointer<QWidget> owner; // the window the dialog was shown over
    };

    explicit DialogAnswerer(Answer answer = Answer::Cancel, const QString &promptAnswer = QString(),
                            QObject *parent = nullptr);

    void expect(QWidget *window) { m_expected.append(window); }
    const QList<Seen> &seen() const { return m_seen; }
    // The class names of the dialogs seen, in order ("QMessageBox", "QInputDialog").
    QStringList classNames() const;

private:
    void look();
    void answer(QDialog *dialog);

    QTimer m_timer;
    Answer m_answer;
    QString m_promptAnswer;
    QList<QPointer<QWidget>> m_expected;
    QList<Seen> m_seen;
};
