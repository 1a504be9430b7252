#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

DialogAnswerer::DialogAnswerer(Answer answer, const QString &promptAnswer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
    , m_promptAnswer(promptAnswer)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::look);
    m_timer.start();
}

QStringList DialogAnswerer::classNames() const
{
    QStringList names;
    for (const Seen &dialog : m_seen)
        names << dialog.className;
    return names;
}

void DialogAnswerer::look()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!dialog || !dialog->isVisible() || m_expected.contains(dialog))
            continue;
        Seen seen;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            seen.text = box->text();
        else if (auto *input = qobject_cast<QInputDialog *>(dialog))
            seen.text = input->labelText();
        m_seen.append(seen);
        answer(dialog);
    }
}

void DialogAnswerer::answer(QDialog *dialog)
{
    if (m_answer == Answer::Accept) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
            return;
        }
        if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            input->setTextValue(m_promptAnswer);
            input->accept();
            return;
        }
    }
    dialog->reject();
}
