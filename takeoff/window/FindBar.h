#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QLabel;
class QLineEdit;

// The find bar under a table: the text typed is looked for in every cell as the table shows it
// (figures included), case of Latin letters ignored, in one pass over the model's cells as
// UTF-8 (no QString per cell); next and previous (F3,
// Shift+F3, Enter and Shift+Enter in the field) make the next match the current cell, and the
// count says where it is among the matches. Esc closes the bar. A change to the list finds
// again.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    // Appends a cell's shown text in UTF-8.
    using CellText = std::function<void(std::string &out, int row, int column)>;

    FindBar(QAbstractItemView &view, CellText cellText, QWidget *parent = nullptr);

    // Shows the bar with the field focused and its text selected.
    void open();
    void findNext();
    void findPrevious();
    int matchCount() const;
    // "3 / 12" on a match, "共 12 处" elsewhere, "无匹配".
    QString countText() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Match
    {
        int row;
        int column;
        bool operator<(const Match &other) const
        {
            return row < other.row || (row == other.row && column < other.column);
        }
    };

    void search();
    void step(bool forward);
    void closeBar();
    void showCount();
    void listChanged();
    QAction *addStep(const QString &text, const QKeySequence &key, bool forward);

    QAbstractItemView &m_view;
    CellText m_cellText;
    QLineEdit *m_field;
    QLabel *m_count;
    std::vector<Match> m_matches;
    bool m_stale = false;
    QTimer m_refresh;
};
