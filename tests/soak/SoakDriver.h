#pragma once

#include "CalculatorModel.h"
#include "CalculatorState.h"
#include "NumberFormat.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QTest>

#include <random>

class FrmCal;
class QComboBox;
class QLineEdit;
class QListWidget;
class MessageRecorder;

// Sends a seeded random stream of user events to a calculator window (keys, pastes, shape
// clicks, picks from the drop-down lists, clicks into the boxes) and, after each event,
// compares what the window shows with what CalculatorModel says it must show.
class SoakDriver
{
public:
    struct Counts
    {
        int events = 0;
        int unitWeightsShown = 0;
        int totalsShown = 0;
        int numericChecks = 0;
        int failures = 0;
        int shapeClicks = 0;
        int gradeChanges = 0;
        int classChanges = 0;
        int standardSizePicks = 0;
        int pastes = 0;
        int dismissedPopups = 0;
    };

    SoakDriver(FrmCal &window, MessageRecorder &messages, const tarvello::NumberFormat &format,
               quint64 seed);

    // Runs events, stopping at the first discrepancy; returns its description, or an empty
    // text when every event passed.
    QString run(int events);
    const Counts &counts() const { return m_counts; }

private:
    struct Key
    {
        Qt::Key code;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };

    QString step();
    void pressKey(const Key &key, CalculatorState &expected);
    void releaseKey(const Key &key, CalculatorState &expected);
    void paste(CalculatorState &expected);
    void clickShape(CalculatorState &expected);
    void pickFrom(QComboBox *list, CalculatorState &expected);
    void clickInto(CalculatorState &expected);
    void dismissPopup(CalculatorState &expected);
    QString verify(const CalculatorState &expected);

    Key randomKey();
    QString randomClipboardText();
    QString randomNumberText(const tarvello::NumberFormat &format);
    int below(int bound);
    bool chance(int percent);

    CalculatorState observe() const;
    QString focusName() const;
    static bool isInput(const QString &control);
    static QString describe(const Key &key);

    FrmCal &m_window;
    MessageRecorder &m_messages;
    tarvello::NumberFormat m_format;
    CalculatorModel m_model;
    quint64 m_seed;
    std::mt19937_64 m_random;

    QListWidget *m_lstName;
    QComboBox *m_comH;
    QComboBox *m_comType;
    QComboBox *m_combo1;
    QLineEdit *m_txtH;
    QLineEdit *m_txtW;
    QLineEdit *m_txtSH;
    QLineEdit *m_txtL;
    QLineEdit *m_txtDZ;
    QLineEdit *m_txtTZ;

    CalculatorState m_expected;
    QList<Key> m_pendingReleases;
    QStringList m_recent; // the last events, for the failure report
    QString m_event;
    QString m_focusBeforePopup;
    Counts m_counts;
};
