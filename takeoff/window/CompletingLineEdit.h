#pragma once

#include <QLineEdit>
#include <QStringList>

class QAbstractItemView;
class QCompleter;

// A text field that completes from a list of entries, in a pop-up under it that lists the
// entries containing what is typed (case ignored). Enter takes the highlighted entry, the entry
// the text equals, or the one entry the text fits; while the text fits several, Enter keeps the
// pop-up open to pick from (unless other texts are allowed and the pop-up was closed with Esc).
// Down or F4 open the pop-up.
class CompletingLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CompletingLineEdit(const QStringList &entries, QWidget *parent = nullptr);

    const QStringList &entries() const { return m_entries; }
    // Whether a text that is no entry may stay as typed (a grade the list does not know);
    // otherwise only an entry, or a text that fits none (which the caller then rejects).
    void setOtherTextAllowed(bool allowed) { m_otherTextAllowed = allowed; }
    bool isOtherTextAllowed() const { return m_otherTextAllowed; }

    // The entries the text fits, in the list's order.
    QStringList matches() const;
    // What Enter takes: the highlighted entry, the entry the text equals or the only one it
    // fits; else the text as typed.
    QString completedText() const;
    // Enter's part: puts completedText() in the field and returns true, or, while the text
    // fits several entries, opens the pop-up with them and returns false.
    bool takeCompletion();
    // Opens the pop-up with the entries the text fits (all of them for an empty field).
    void showCompletions();
    bool isPopupVisible() const;
    QAbstractItemView *popup() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QString highlightedEntry() const;
    QString entryEqualTo(const QString &typed) const;
    bool isAmbiguous() const;
    bool popupKeyPressed(QKeyEvent *event);

    QStringList m_entries;
    QCompleter *m_completer;
    bool m_otherTextAllowed = false;
};
