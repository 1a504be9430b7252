#include "CalculatorModel.h"

#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "WeightEngine.h"

#include <cmath>
#include <utility>

namespace {

using Message = CalculatorState::Message;

const QString General = QString::fromUtf8(tarvello::SectionClassList::General.data(),
                                          tarvello::SectionClassList::General.size());

} // namespace

CalculatorModel::CalculatorModel(tarvello::NumberFormat format)
    : m_format(std::move(format))
{
}

CalculatorState CalculatorModel::loaded() const
{
    CalculatorState state;
    state.sectionClass = General;
    state.focus = QStringLiteral("lstName");
    shapeSelected(state, 0);
    state.messages.clear();
    return state;
}

// Every input and result is emptied first; the grade and class lists then return to their
// first entries, whose handlers find nothing to compute.
void CalculatorModel::shapeSelected(CalculatorState &state, int shape) const
{
    state.shape = shape;
    for (QString *text : {&state.comH, &state.txtH, &state.txtSH, &state.txtW, &state.txtL,
                          &state.txtDZ, &state.txtTZ})
        text->clear();
    state.unitWeightCall.reset();
    state.totalWeightCall.reset();
    classSelected(state, General);
    gradeSelected(state, 0);
}

void CalculatorModel::keyReleased(CalculatorState &state, const QString &control) const
{
    if (control == QLatin1String("txtH") || control == QLatin1String("txtW") ||
        control == QLatin1String("txtSH"))
        dimensionRecalculation(state, control);
    else if (control == QLatin1String("comH"))
        standardSizeRecalculation(state, true);
    else if (control == QLatin1String("txtL"))
        totalRecalculation(state);
}

void CalculatorModel::enterTyped(CalculatorState &state, const QString &control) const
{
    const auto shownOr = [&](const char *wanted, const QString &otherwise) {
        return shown(state.shape, QLatin1String(wanted)) ? QLatin1String(wanted) : otherwise;
    };
    if (control == QLatin1String("lstName"))
        state.focus = shownOr("txtH", QStringLiteral("comH"));
    else if (control == QLatin1String("comH"))
        state.focus = QStringLiteral("txtL");
    else if (control == QLatin1String("txtH"))
        state.focus = shownOr("txtW", control);
    else if (control == QLatin1String("txtW"))
        state.focus = shownOr("txtSH", QStringLiteral("txtL"));
    else if (control == QLatin1String("txtSH") || control == QLatin1String("txtL"))
        state.focus = QStringLiteral("txtL");
}

void CalculatorModel::gradeSelected(CalculatorState &state, int index) const
{
    if (index == state.grade)
        return;
    state.grade = static_cast<qint16>(index);
    if (shown(state.shape, QStringLiteral("txtH")))
        dimensionRecalculation(state, QStringLiteral("txtH"));
    else
        standardSizeRecalculation(state, true);
}

void CalculatorModel::classSelected(CalculatorState &state, const QString &text) const
{
    if (text == state.sectionClass)
        return;
    state.sectionClass = text;
    dimensionRecalculation(state, QStringLiteral("txtH"));
}

void CalculatorModel::standardSizePicked(CalculatorState &state) const
{
    standardSizeRecalculation(state, false);
}

bool CalculatorModel::shown(int shape, const QString &control)
{
    const tarvello::ShapeLayout *layout = tarvello::ShapeCatalogue::lookup(shape);
    if (!layout)
        return true;
    if (control == QLatin1String("comH"))
        return layout->firstInList;
    if (control == QLatin1String("txtH"))
        return !layout->firstInList;
    if (control == QLatin1String("txtW") || control == QLatin1String("lblW"))
        return layout->secondCaption.has_value();
    if (control == QLatin1String("txtSH") || control == QLatin1String("lblSH"))
        return layout->thirdCaption.has_value();
    if (control == QLatin1String("Combo1") || control == QLatin1String("lblType"))
        return layout->classCaption.has_value();
    return true;
}

QString CalculatorModel::nextInTabOrder(int shape, const QString &control)
{
    static const QStringList chain{"lstName", "comH",  "txtL",   "txtDZ",  "txtTZ",  "txtW",
                                   "txtH",    "txtSH", "Combo1", "MyCmd1", "comType"};
    const qsizetype at = chain.indexOf(control);
    if (at < 0)
        return QString();
    for (qsizetype step = 1; step <= chain.size(); ++step) {
        const QString &next = chain.at((at + step) % chain.size());
        if (shown(shape, next))
            return next;
    }
    return control;
}

const QStringList &CalculatorModel::laidOutControls()
{
    static const QStringList controls{"comH",  "txtH",  "txtW",   "lblW",
                                      "txtSH", "lblSH", "Combo1", "lblType"};
    return controls;
}

QString CalculatorModel::formatted(double value) const
{
    return QString::fromStdString(m_format.format(value));
}

double CalculatorModel::unitWeight(const CalculatorState::UnitWeightCall &call)
{
    return tarvello::WeightEngine::UnitWeight(call.shape, call.first, call.second, call.third,
                                              call.sectionClass.toStdString(), call.grade);
}

double CalculatorModel::totalWeight(const CalculatorState::TotalWeightCall &call) const
{
    return tarvello::WeightEngine::TotalWeight(call.shownUnitWeight.toStdString(), call.length,
                                               m_format);
}

// Only the box typed in gets the numeric check; the others are converted as they stand, and a
// failing conversion shows its description and stops without emptying anything.
void CalculatorModel::dimensionRecalculation(CalculatorState &state, const QString &trigger) const
{
    if (isBlank(state.txtH))
        return;
    if (trigger == QLatin1String("txtH") && !isNumber(state.txtH))
        return numericCheckFailed(state, trigger);
    const std::optional<double> first = conversion(state.txtH);
    if (!first)
        return state.messages.append(Message::Failure);
    if (trigger == QLatin1String("txtW") || trigger == QLatin1String("txtSH")) {
        const QString &typed = state.input(trigger);
        if (isBlank(typed))
            return;
        if (!isNumber(typed))
            return numericCheckFailed(state, trigger);
    }

    // Round to octagonal bar use no second or third dimension; flat bar, equal angle, pipe and
    // plate a second; the rest a second and a third.
    double second = 0;
    double third = 0;
    const bool usesSecond =
        state.shape >= tarvello::FlatBar && state.shape <= tarvello::RectangularTube;
    const bool usesThird = state.shape == tarvello::UnequalAngle ||
                           state.shape == tarvello::Channel || state.shape == tarvello::IBeam ||
                           state.shape == tarvello::RectangularTube;
    if (usesSecond) {
        if (isBlank(state.txtW))
            return;
        const std::optional<double> w = conversion(state.txtW);
        if (!w)
            return state.messages.append(Message::Failure);
        second = *w;
    }
    if (usesThird) {
        if (isBlank(state.txtSH))
            return;
        const std::optional<double> sh = conversion(state.txtSH);
        if (!sh)
            return state.messages.append(Message::Failure);
        third = *sh;
    }
    showResults(state, *first, second, third);
}

void CalculatorModel::standardSizeRecalculation(CalculatorState &state, bool withCheck) const
{
    if (isBlank(state.comH))
        return;
    if (withCheck && !isNumber(state.comH))
        return numericCheckFailed(state, QStringLiteral("comH"));
    const std::optional<double> first = conversion(state.comH);
    if (!first)
        return state.messages.append(Message::Failure);
    showResults(state, *first, 0, 0);
}

void CalculatorModel::totalRecalculation(CalculatorState &state) const
{
    if (isBlank(state.txtL))
        return;
    if (!isNumber(state.txtL))
        return numericCheckFailed(state, QStringLiteral("txtL"));
    showTotal(state);
}

void CalculatorModel::showResults(CalculatorState &state, double first, double second,
                                  double third) const
{
    const CalculatorState::UnitWeightCall call{state.shape,        first,      second, third,
                                               state.sectionClass, state.grade};
    state.txtDZ = formatted(unitWeight(call));
    state.unitWeightCall = call;
    if (isBlank(state.txtL))
        return;
    showTotal(state);
}

// The total is taken from the unit weight as shown.
void CalculatorModel::showTotal(CalculatorState &state) const
{
    const std::optional<double> length = conversion(state.txtL);
    if (!length)
        return state.messages.append(Message::Failure);
    const CalculatorState::TotalWeightCall call{state.txtDZ, *length};
    state.txtTZ = formatted(totalWeight(call));
    state.totalWeightCall = call;
}

void CalculatorModel::numericCheckFailed(CalculatorState &state, const QString &control) const
{
    state.messages.append(Message::NumericCheck);
    state.input(control).clear();
    if (control != QLatin1String("txtL")) {
        state.txtDZ.clear();
        state.unitWeightCall.reset();
    }
    state.txtTZ.clear();
    state.totalWeightCall.reset();
    state.focus = control;
}

// Inputs must be finite numbers; non-finite texts fail the check and the conversion alike.
bool CalculatorModel::isNumber(const QString &text) const
{
    return conversion(text).has_value();
}

std::optional<double> CalculatorModel::conversion(const QString &text) const
{
    const std::optional<double> value = m_format.parse(text.toStdString());
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Blank: only spaces, or nothing.
bool CalculatorModel::isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}
