#pragma once

// The weight calculator window.
// Data flow: key release / list pick -> recalculation handler -> NumberFormat check and
// conversion -> WeightEngine -> formatted text in txtDZ / txtTZ. Shape selection ->
// LayoutShape (ShapeCatalogue) -> shown boxes, captions, comH's sizes. Failures go to the
// MessageBoxSink; nothing else leaves the window.

#include "NumberFormat.h"
#include "ShapeCatalogue.h"

#include <QDialog>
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
class FrmCal : public QDialog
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
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void CreateFrameControls();
    void SetTabOrder();
    void ConnectEvents();

    void Form_Load();
    void FillShapeList();
    void LayoutShape();
    void UpdateAccessibleNames();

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
    void KeyUp(QObject *watched);
    void KeyPress(QObject *watched, const QKeyEvent *event);
    void FocusMove(QObject *typedIn);
    void InstallEditField();

    // Selecting from code raises the same click handler as a user's selection, also when the
    // entry is already the selected one.
    void SelectShape(int row);
    void SelectEntry(QComboBox *list, int index, void (FrmCal::*click)());

    // The three recalculations, each catching its failures at its edge.
    void RecalculateDimensions(QLineEdit *trigger);
    void RecalculateStandardSize(bool withCheck);
    void RecalculateTotal();
    void DimensionRecalculation(QLineEdit *trigger);
    void StandardSizeRecalculation(bool withCheck);
    void TotalRecalculation();
    void ShowResults(int shape, double first, double second, double third);
    void ShowTotal(std::string_view shownUnitWeight, double length);
    std::string_view SectionClass();
    void NumericCheckFailed(QWidget *input);
    void ShowFailure(const QString &description);

    std::optional<double> Parsed(const QString &text) const;
    double Conversion(const QString &text) const;
    static double Converted(const std::optional<double> &parsed, const QString &text);
    QString Formatted(double value) const;
    const QStringList &StandardSizes(int row, const tarvello::ShapeLayout &layout);
    QString StandardSize(std::string_view size) const;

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
