#pragma once

// The weight calculator window.
// Data flow: key release / list pick -> recalculation handler -> NumberFormat check and
// conversion -> WeightEngine -> formatted text in txtDZ / txtTZ. Shape selection ->
// LayoutShape (ShapeCatalogue) -> shown boxes, captions, comH's sizes. Failures go to the
// MessageBoxSink; nothing else leaves the window.

#include "FixedDialog.h"
#include "NumberFormat.h"
#include "ShapeCatalogue.h"

#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <string_view>

class FilledRectangle;
class MessageBoxSink;
class MyCmd;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

// Computes the theoretical weight of the shape, grade and dimensions the user gives.
class FrmCal : public FixedDialog
{
    Q_OBJECT
public:
    // Runs the load handler; show it with exec() (modal, owned by owner).
    FrmCal(const tarvello::NumberFormat &format, MessageBoxSink &messages,
           QWidget *owner = nullptr);
    ~FrmCal() override;

    QString pstrPar;   // the section class in force
    qint16 pIndex = 0; // the grade index in force

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createFrameControls();
    void orderTabs();
    void connectEvents();

    void Form_Load();
    void FillShapeList();
    void LayoutShape();
    void updateAccessibleNames();

    void lstName_Click();
    void comType_Click();
    void Combo1_Click();
    void comH_Click();
    void comH_KeyUp();
    void txtH_KeyUp();
    void txtW_KeyUp();
    void txtSH_KeyUp();
    void txtL_KeyUp();
    void MyCmd1_ValueChanged();
    void routeKeyRelease(QObject *watched);
    void routeKeyPress(QObject *watched, const QKeyEvent *event);
    void moveFocusOn(QObject *typedIn);
    void installEditField();

    // Selecting from code raises the same click handler as a user's selection, also when the
    // entry is already the selected one.
    void selectShape(int row);
    void selectEntry(QComboBox *list, int index, void (FrmCal::*click)());

    // The three recalculations as the handlers call them: each runs its checkAndShow step and
    // shows a failure that escapes it in a message box.
    void recalculateDimensions(QLineEdit *trigger);
    void recalculateStandardSize(bool withCheck);
    void recalculateTotal();
    // Numeric check of the box typed in, conversion, engine call and results; a failing
    // conversion throws.
    void checkAndShowDimensions(QLineEdit *trigger);
    void checkAndShowStandardSize(bool withCheck);
    void checkAndShowTotal();
    void showResults(int shape, double first, double second, double third);
    void showTotal(std::string_view shownUnitWeight, double length);
    std::string_view appliedSectionClass();
    void failNumericCheck(QWidget *input);
    void showFailure(const QString &description);

    // The numeric check: the number, or nothing if the text is none.
    std::optional<double> checkedNumber(const QString &text) const;
    // The conversion: the number, or an exception that names the text.
    double convertedNumber(const QString &text) const;
    static double numberOrThrow(const std::optional<double> &checked, const QString &text);
    QString formatted(double value) const;
    const QStringList &standardSizesOf(int row, const tarvello::ShapeLayout &layout);
    QString inUserNotation(std::string_view size) const;

    const tarvello::NumberFormat m_format;
    MessageBoxSink &m_messages;
    QString m_sectionClass; // pstrPar as last converted
    std::string m_sectionClassUtf8;
    // comH's sizes per shape in the user's notation, made when a shape is first laid out.
    std::array<QStringList, tarvello::ShapeCatalogue::Count> m_standardSizes;

    // True while a mouse press on lstName has already laid out the row it selected, so the
    // click that follows does not lay it out a second time.
    bool m_pressChangedShape = false;
    // True while comH's edit field reports finished editing; an activated raised then is no pick.
    bool m_comHEditFinishing = false;

    FilledRectangle *Shape1 = nullptr;
    QLabel *Label3 = nullptr;
    QListWidget *lstName = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *comType = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *Combo1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *lblH = nullptr;
    QComboBox *comH = nullptr;
    QLineEdit *txtH = nullptr;
    QLabel *lblW = nullptr;
    QLineEdit *txtW = nullptr;
    QLabel *lblSH = nullptr;
    QLineEdit *txtSH = nullptr;
    QLabel *lblL = nullptr;
    QLineEdit *txtL = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtDZ = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtTZ = nullptr;
    MyCmd *MyCmd1 = nullptr;
};
