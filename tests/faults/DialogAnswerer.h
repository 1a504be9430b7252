#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <QWidget>

// Looks out, from the event loop (nested ones included), for dialogs that appear while a test
// runs, as a user would see them, records each and answers it: a message box with its OK
// button, an input dialog with the text given. Windows listed as expected are left alone.
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    struct Seen
    {
        QString className;
        QString text;            // the box's message or the input dialog's label
        QPointer<QWidget> owner; // the window the dialog was shown over
    };

    explicit DialogAnswerer(const QString &promptAnswer, QObject *parent = nullptr);

    void expect(QWidget *window) { m_expected.append(window); }
    const QList<Seen> &seen() const { return m_seen; }
    QStringList classNames() const;

private:
    void look();

    QTimer m_timer;
    QString m_promptAnswer;
    QList<QPointer<QWidget>> m_expected;
    QList<Seen> m_seen;
};
