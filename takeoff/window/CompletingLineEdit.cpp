#include "CompletingLineEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool opensPopup(const QKeyEvent &event)
{
    // Not Alt+Down: that moves the line.
    return (event.key() == Qt::Key_Down || event.key() == Qt::Key_F4) &&
           event.modifiers() == Qt::NoModifier;
}

} // namespace

CompletingLineEdit::CompletingLineEdit(const QStringList &entries, QWidget *parent)
    : QLineEdit(parent)
    , m_entries(entries)
    , m_completer(new QCompleter(entries, this))
{
    // Matches anywhere in the name ("钢管" finds 无缝钢管), in a list under the field.
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setMaxVisibleItems(12);
    setCompleter(m_completer);
    m_completer->popup()->setFont(font());
    // Installed after the completer's own filter, so it sees the pop-up's keys first.
    m_completer->popup()->installEventFilter(this);
}

QStringList CompletingLineEdit::matches() const
{
    const QString typed = text().trimmed();
    QStringList found;
    for (const QString &entry : m_entries) {
        if (entry.contains(typed, Qt::CaseInsensitive))
            found << entry;
    }
    return found;
}

QString CompletingLineEdit::highlightedEntry() const
{
    if (!isPopupVisible() || !popup()->currentIndex().isValid())
        return {};
    return popup()->currentIndex().data().toString();
}

QString CompletingLineEdit::completedText() const
{
    const QString highlighted = highlightedEntry();
    if (!highlighted.isEmpty())
        return highlighted;
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return text();
    const QString equal = entryEqualTo(typed);
    if (!equal.isEmpty())
        return equal;
    const QStringList found = matches();
    return found.size() == 1 ? found.first() : text();
}

QString CompletingLineEdit::entryEqualTo(const QString &typed) const
{
    for (const QString &entry : m_entries) {
        if (entry.compare(typed, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool CompletingLineEdit::isAmbiguous() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty() || !highlightedEntry().isEmpty() || !entryEqualTo(typed).isEmpty() ||
        matches().size() < 2)
        return false;
    // A text of its own stays once the pop-up was closed (Esc) or never opened.
    return !(m_otherTextAllowed && !isPopupVisible());
}

bool CompletingLineEdit::takeCompletion()
{
    if (isAmbiguous()) {
        showCompletions();
        return false;
    }
    const QString completed = completedText();
    popup()->hide();
    if (completed != text())
        setText(completed);
    return true;
}

void CompletingLineEdit::showCompletions()
{
    m_completer->setCompletionPrefix(text().trimmed());
    m_completer->complete();
}

bool CompletingLineEdit::isPopupVisible() const
{
    return popup()->isVisible();
}

QAbstractItemView *CompletingLineEdit::popup() const
{
    return m_completer->popup();
}

void CompletingLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (opensPopup(*event) && !isPopupVisible() && !m_entries.isEmpty()) {
        showCompletions();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CompletingLineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        popup()->setFont(font());
    QLineEdit::changeEvent(event);
}

bool CompletingLineEdit::eventFilter(QObject *object, QEvent *event)
{
    if (object == popup() && event->type() == QEvent::KeyPress)
        return popupKeyPressed(static_cast<QKeyEvent *>(event));
    return QLineEdit::eventFilter(object, event);
}

// Enter and Tab in the pop-up take its entry and then act as in the field (so a cell's edit
// ends as Enter or Tab there end it); Esc closes only the pop-up; other keys are the pop-up's.
bool CompletingLineEdit::popupKeyPressed(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (event->key() == Qt::Key_Escape) {
        popup()->hide();
        return true;
    }
    if (!isEnter(*event) && !tab)
        return false;
    if (tab) {
        const QString completed = completedText();
        popup()->hide();
        setText(completed);
    } else if (!takeCompletion()) {
        return true;
    }
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(this, &again);
    return true;
}
