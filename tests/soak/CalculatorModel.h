#pragma once

#include "CalculatorState.h"
#include "NumberFormat.h"

#include <QStringList>

#include <optional>

// The calculator's reaction to key releases, picks, grade and class changes, shape selections
// and Enter, written down independently of the window: it predicts the texts, the members in
// force, the message boxes and the focus after each user event.
class CalculatorModel
{
public:
    explicit CalculatorModel(tarvello::NumberFormat format);

    // Right after the window has loaded: round bar, grade 0, the general class, all empty.
    CalculatorState loaded() const;

    void shapeSelected(CalculatorState &state, int shape) const;
    // A key release in the named control (any key).
    void keyReleased(CalculatorState &state, const QString &control) const;
    // Enter typed in the named control.
    void enterTyped(CalculatorState &state, const QString &control) const;
    void gradeSelected(CalculatorState &state, int index) const;
    void classSelected(CalculatorState &state, const QString &text) const;
    // A pick from comH's list; state.comH already holds the picked text.
    void standardSizePicked(CalculatorState &state) const;

    // Which controls the layout of a shape shows.
    static bool shown(int shape, const QString &control);
    // Where Tab moves the focus from the named control, skipping what is hidden.
    static QString nextInTabOrder(int shape, const QString &control);
    // The controls a shape's layout shows or hides.
    static const QStringList &laidOutControls();

    QString formatted(double value) const;
    static double unitWeight(const CalculatorState::UnitWeightCall &call);
    double totalWeight(const CalculatorState::TotalWeightCall &call) const;

private:
    void dimensionRecalculation(CalculatorState &state, const QString &trigger) const;
    void standardSizeRecalculation(CalculatorState &state, bool withCheck) const;
    void totalRecalculation(CalculatorState &state) const;
    void showResults(CalculatorState &state, double first, double second, double third) const;
    void showTotal(CalculatorState &state) const;
    void numericCheckFailed(CalculatorState &state, const QString &input) const;

    bool isNumber(const QString &text) const;
    std::optional<double> conversion(const QString &text) const;
    static bool isBlank(const QString &text);

    tarvello::NumberFormat m_format;
};
