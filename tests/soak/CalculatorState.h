#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the calculator window shows and holds, as far as its recalculation rules go: the shape,
// the input and result texts, the grade and section class in force and the focused control.
struct CalculatorState
{
    int shape = 0;
    QString comH;
    QString txtH;
    QString txtW;
    QString txtSH;
    QString txtL;
    QString txtDZ;
    QString txtTZ;
    qint16 grade = 0;     // pIndex
    QString sectionClass; // pstrPar
    QString focus;        // object name of the control with the keyboard focus

    // The message boxes of one step, in order.
    enum class Message { NumericCheck, Failure };
    QList<Message> messages;

    // What the shown results were computed from when they were written.
    struct UnitWeightCall
    {
        int shape;
        double first;
        double second;
        double third;
        QString sectionClass;
        int grade;
    };
    struct TotalWeightCall
    {
        QString shownUnitWeight;
        double length;
    };
    std::optional<UnitWeightCall> unitWeightCall;
    std::optional<TotalWeightCall> totalWeightCall;

    // The text of the input named control (comH, txtH, txtW, txtSH, or else txtL).
    QString &input(const QString &control)
    {
        if (control == QLatin1String("comH"))
            return comH;
        if (control == QLatin1String("txtH"))
            return txtH;
        if (control == QLatin1String("txtW"))
            return txtW;
        if (control == QLatin1String("txtSH"))
            return txtSH;
        return txtL;
    }
};
