#pragma once

class CustomerOrder;
class QSettings;
class QWidget;
class TakeoffPrompts;

// Decides what each column of a customer's order fills before it is converted, for opening and
// pasting alike: a header the synonyms understand fully goes as it is; one remembered in the
// settings takes the remembered matching without a question; any other is asked about through
// the prompts (the column-matching dialog), and the answer is remembered for that header.
class ColumnMatching
{
public:
    ColumnMatching(TakeoffPrompts &prompts, QSettings &settings, QWidget &owner);

    // False when the user cancelled the matching.
    bool settle(CustomerOrder &order);

private:
    TakeoffPrompts &m_prompts;
    QSettings &m_settings;
    QWidget &m_owner;
};
