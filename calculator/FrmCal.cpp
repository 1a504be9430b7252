#include "FrmCal.h"

#include "ClassicFrame.h"
#include "FilledRectangle.h"
#include "GradeList.h"
#include "KeptSelectionList.h"
#include "MessageBoxSink.h"
#include "MyCmd.h"
#include "PropertyStore.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "UiFont.h"
#include "WeightEngine.h"
#include "WindowCentring.h"
#include "WindowColours.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

using tarvello::ShapeCatalogue;
using tarvello::WeightEngine;

namespace {

const QColor CaptionBlue(0, 0, 255);
const QColor ResultGrey(192, 192, 192);

// Places are given in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    const auto px = [](int t) {
        return qRound(t / 15.0);
    };
    return QRect(px(left), px(top), px(width), px(height));
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A list filled in one go raises one insertion, not one per entry.
template<class Texts> QStringList fromUtf8List(const Texts &texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(std::size(texts)));
    for (const std::string_view text : texts)
        list.append(fromUtf8(text));
    return list;
}

// Typed numbers are short and plain ASCII: those need no heap at all.
std::string toUtf8(const QString &text)
{
    std::string ascii(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return text.toStdString();
        ascii[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return ascii;
}

// Blank: nothing left once leading and trailing spaces are removed.
bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->text() == QLatin1String("\r");
}

void setOpaqueBackColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *createLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setOpaqueBackColor(label, WindowColours::face());
    return label;
}

QLineEdit *createTextBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

QLineEdit *createResultBox(QWidget *parent, const char *name, const QRect &place)
{
    QLineEdit *box = createTextBox(parent, name, place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(UiFont::song(15.75));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, ResultGrey);
    palette.setColor(QPalette::Text, CaptionBlue);
    box->setPalette(palette);
    return box;
}

QComboBox *createDropDownList(QWidget *parent, const char *name, const QRect &place)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    return list;
}

// Runs step; a failure's description comes back instead of escaping the handler.
template<class Step> std::optional<QString> caught(Step &&step)
{
    try {
        step();
        return std::nullopt;
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("发生未知错误。");
    }
}

} // namespace

FrmCal::FrmCal(const tarvello::NumberFormat &format, MessageBoxSink &messages, QWidget *owner)
    : FixedDialog(QStringLiteral("重量计算"), QSize(574, 388), owner)
    , m_format(format)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("FrmCal"));
    // Set before any control exists: every control inherits it, and none but the result boxes and
    // the close button sets a font of its own (a drop-down given one builds its list at once).
    setFont(UiFont::song(10.5));
    // Centred on the screen, not on the owner.
    WindowCentring::attach(this, WindowCentring::Over::Screen);

    createControls();
    orderTabs();
    connectEvents();
    lstName->setFocus();
    Form_Load();
}

// Destroying a shown window hides it, which takes the focus from the focused control (comH's
// edit field raises editingFinished and comH activated then); no such signal may reach a window
// already half destroyed.
FrmCal::~FrmCal()
{
    for (QObject *control : findChildren<QObject *>())
        disconnect(control, nullptr, this, nullptr);
}

void FrmCal::createControls()
{
    Shape1 = new FilledRectangle(WindowColours::face(), WindowColours::border(), this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twips(0, 0, 8595, 5835));

    Label3 = createLabel(this, "Label3", QStringLiteral("计算类别:"), twips(240, 240, 2295, 375));
    // The shape in force stays highlighted, whatever is clicked in the list.
    lstName = new KeptSelectionList(this);
    lstName->setObjectName(QStringLiteral("lstName"));
    lstName->setGeometry(twips(240, 600, 2295, 3000));
    // Every shape's title is one line in the same font: the list measures one entry, not each of
    // them on every layout and paint.
    lstName->setUniformItemSizes(true);
    lstName->setAccessibleName(Label3->text());

    Label1 = createLabel(this, "Label1", QStringLiteral("材质："), twips(240, 3840, 1335, 375));
    comType = createDropDownList(this, "comType", twips(240, 4200, 2415, 330));
    comType->addItems(fromUtf8List(tarvello::GradeList::texts()));
    comType->setCurrentIndex(-1);
    comType->setAccessibleName(Label1->text());

    lblType = createLabel(this, "lblType", QString(), twips(240, 4800, 2415, 375));
    Combo1 = createDropDownList(this, "Combo1", twips(240, 5160, 2415, 330));
    Combo1->addItems(fromUtf8List(tarvello::SectionClassList::texts()));
    Combo1->setCurrentIndex(-1);

    // A classic frame: the line runs through the middle of the caption, so the caption labels
    // at the frame's top stay clear of it.
    Frame1 = new ClassicFrame(WindowColours::face(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(2760, 240, 3615, 5295));
    createFrameControls();

    MyCmd1 = new MyCmd(this);
    MyCmd1->setObjectName(QStringLiteral("MyCmd1"));
    MyCmd1->setGeometry(twips(6480, 360, 2025, 315));
    PropertyStore properties;
    properties.write(QStringLiteral("Caption"), QStringLiteral("关闭"));
    properties.write(QStringLiteral("Font"), UiFont::verdana(8.25));
    MyCmd1->ReadProperties(properties);

    // Each caption labels its control for a screen reader too (on Linux a combo box's name is its
    // text; the label reaches the reader as the labelled-by relation).
    Label3->setBuddy(lstName);
    Label1->setBuddy(comType);
    lblType->setBuddy(Combo1);
    lblW->setBuddy(txtW);
    lblSH->setBuddy(txtSH);
    lblL->setBuddy(txtL);
    Label4->setBuddy(txtDZ);
    Label5->setBuddy(txtTZ);

    // Captions lie behind the boxes and lists they overlap; the rectangle behind everything.
    for (QLabel *label : {Label3, Label1, lblType, lblH, lblW, lblSH, lblL, Label4, Label5})
        label->lower();
    Shape1->lower();
}

void FrmCal::createFrameControls()
{
    lblH = createLabel(Frame1, "lblH", QString(), twips(360, 240, 1935, 375));
    comH = new QComboBox(Frame1);
    comH->setObjectName(QStringLiteral("comH"));
    comH->setGeometry(twips(360, 480, 2895, 330));
    // What the user types is what it holds: no inline completion, nothing added on Enter.
    installEditField();
    comH->setInsertPolicy(QComboBox::NoInsert);
    txtH = createTextBox(Frame1, "txtH", twips(360, 480, 2895, 375));

    lblW = createLabel(Frame1, "lblW", QString(), twips(360, 960, 2895, 375));
    txtW = createTextBox(Frame1, "txtW", twips(360, 1200, 2895, 375));
    lblSH = createLabel(Frame1, "lblSH", QString(), twips(360, 1680, 1215, 375));
    txtSH = createTextBox(Frame1, "txtSH", twips(360, 2040, 2895, 375));
    lblL = createLabel(Frame1, "lblL", QString(), twips(360, 2520, 2175, 375));
    txtL = createTextBox(Frame1, "txtL", twips(360, 2760, 2895, 375));

    Label4 = createLabel(Frame1, "Label4", QStringLiteral("理论单重G(kg/m):"),
                         twips(360, 3480, 1695, 375));
    txtDZ = createResultBox(Frame1, "txtDZ", twips(360, 3720, 2895, 435));
    Label5 = createLabel(Frame1, "Label5", QStringLiteral("理论单重*长度(kg):"),
                         twips(360, 4440, 2055, 495));
    txtTZ = createResultBox(Frame1, "txtTZ", twips(360, 4680, 2895, 435));
    for (QLabel *label : {Label4, Label5}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CaptionBlue);
        label->setPalette(palette);
    }
    txtDZ->setAccessibleName(QStringLiteral("理论单重G(kg/m)"));
    txtTZ->setAccessibleName(QStringLiteral("理论单重*长度(kg)"));
}

void FrmCal::orderTabs()
{
    const QWidget *order[] = {lstName, comH,  txtL,   txtDZ,  txtTZ,  txtW,
                              txtH,    txtSH, Combo1, MyCmd1, comType};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));
}

void FrmCal::connectEvents()
{
    for (QObject *control : std::initializer_list<QObject *>{lstName, lstName->viewport(), comH,
                                                             txtH, txtW, txtSH, txtL})
        control->installEventFilter(this);

    connect(lstName, &QListWidget::currentRowChanged, this, [this] {
        m_pressChangedShape = true;
        lstName_Click();
    });
    connect(lstName, &QListWidget::itemClicked, this, [this] {
        if (!std::exchange(m_pressChangedShape, false))
            lstName_Click();
    });
    connect(comType, &QComboBox::currentIndexChanged, this, [this] { comType_Click(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(comH, &QComboBox::activated, this, [this] {
        if (!m_comHEditFinishing)
            comH_Click();
    });
    connect(MyCmd1, &MyCmd::ValueChanged, this, [this](bool &) { MyCmd1_ValueChanged(); });
}

bool FrmCal::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        routeKeyPress(watched, static_cast<const QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        routeKeyRelease(watched);
        break;
    case QEvent::MouseButtonPress:
        if (watched == lstName->viewport())
            m_pressChangedShape = false;
        break;
    default:
        break;
    }
    return FixedDialog::eventFilter(watched, event);
}

void FrmCal::Form_Load()
{
    const auto failure = caught([this] {
        pstrPar = fromUtf8(tarvello::SectionClassList::General);
        pIndex = 0;
        FillShapeList();
        LayoutShape();
    });
    if (failure)
        showFailure(*failure);
}

void FrmCal::FillShapeList()
{
    QStringList titles;
    for (const tarvello::ShapeLayout &layout : ShapeCatalogue::layouts())
        titles.append(fromUtf8(layout.title));
    lstName->addItems(titles);
    selectShape(0);
}

void FrmCal::LayoutShape()
{
    comH->clear();
    comH->clearEditText();
    for (QLineEdit *box : {txtH, txtSH, txtW, txtL, txtDZ, txtTZ})
        box->setText(QString());
    selectEntry(Combo1, 0, &FrmCal::Combo1_Click);
    selectEntry(comType, 0, &FrmCal::comType_Click);

    const int row = lstName->currentRow();
    const tarvello::ShapeLayout *layout = ShapeCatalogue::lookup(row);
    if (!layout)
        return;

    lblW->setHidden(!layout->secondCaption);
    txtW->setHidden(!layout->secondCaption);
    txtH->setHidden(layout->firstInList);
    comH->setHidden(!layout->firstInList);
    lblSH->setHidden(!layout->thirdCaption);
    txtSH->setHidden(!layout->thirdCaption);
    lblType->setHidden(!layout->classCaption);
    Combo1->setHidden(!layout->classCaption);

    if (layout->classCaption)
        lblType->setText(fromUtf8(*layout->classCaption));
    Frame1->setTitle(fromUtf8(layout->title));
    lblH->setText(fromUtf8(layout->firstCaption));
    if (layout->thirdCaption)
        lblSH->setText(fromUtf8(*layout->thirdCaption));
    lblL->setText(fromUtf8(ShapeCatalogue::LengthCaption));
    if (layout->secondCaption)
        lblW->setText(fromUtf8(*layout->secondCaption));

    if (layout->firstInList) {
        comH->addItems(standardSizesOf(row, *layout));
        // An editable combo box selects its first entry when filled; the size is left to pick.
        comH->setCurrentIndex(-1);
        comH->clearEditText();
    }
    updateAccessibleNames();
}

void FrmCal::updateAccessibleNames()
{
    lblH->setBuddy(comH->isHidden() ? static_cast<QWidget *>(txtH) : comH);
    comH->setAccessibleName(lblH->text());
    txtH->setAccessibleName(lblH->text());
    txtW->setAccessibleName(lblW->text());
    txtSH->setAccessibleName(lblSH->text());
    txtL->setAccessibleName(lblL->text());
    Combo1->setAccessibleName(lblType->text());
}

void FrmCal::selectShape(int row)
{
    if (lstName->currentRow() == row)
        lstName_Click();
    else
        lstName->setCurrentRow(row);
}

void FrmCal::selectEntry(QComboBox *list, int index, void (FrmCal::*click)())
{
    if (list->currentIndex() == index)
        (this->*click)();
    else
        list->setCurrentIndex(index);
}

void FrmCal::lstName_Click()
{
    LayoutShape();
}

void FrmCal::comType_Click()
{
    if (comType->currentIndex() == pIndex)
        return;
    pIndex = static_cast<qint16>(comType->currentIndex());
    if (!txtH->isHidden())
        recalculateDimensions(txtH);
    else
        recalculateStandardSize(true);
}

void FrmCal::Combo1_Click()
{
    if (Combo1->currentText() == pstrPar)
        return;
    pstrPar = Combo1->currentText();
    recalculateDimensions(txtH);
}

void FrmCal::comH_Click()
{
    recalculateStandardSize(false);
}

void FrmCal::comH_KeyUp()
{
    recalculateStandardSize(true);
}

void FrmCal::txtH_KeyUp()
{
    recalculateDimensions(txtH);
}

void FrmCal::txtW_KeyUp()
{
    recalculateDimensions(txtW);
}

void FrmCal::txtSH_KeyUp()
{
    recalculateDimensions(txtSH);
}

void FrmCal::txtL_KeyUp()
{
    recalculateTotal();
}

void FrmCal::MyCmd1_ValueChanged()
{
    close();
}

// Every key release counts, whatever the key.
void FrmCal::routeKeyRelease(QObject *watched)
{
    if (watched == txtH)
        txtH_KeyUp();
    else if (watched == txtW)
        txtW_KeyUp();
    else if (watched == txtSH)
        txtSH_KeyUp();
    else if (watched == comH)
        comH_KeyUp();
    else if (watched == txtL)
        txtL_KeyUp();
}

// Enter moves the focus along the inputs; the key itself goes on to the control unchanged.
void FrmCal::routeKeyPress(QObject *watched, const QKeyEvent *event)
{
    if (isEnter(event))
        moveFocusOn(watched);
}

void FrmCal::moveFocusOn(QObject *typedIn)
{
    if (typedIn == lstName) {
        if (!txtH->isHidden())
            txtH->setFocus();
        else
            comH->setFocus();
    } else if (typedIn == comH) {
        txtL->setFocus();
    } else if (typedIn == txtH) {
        if (!txtW->isHidden())
            txtW->setFocus();
    } else if (typedIn == txtW) {
        if (!txtSH->isHidden())
            txtSH->setFocus();
        else
            txtL->setFocus();
    } else if (typedIn == txtSH || typedIn == txtL) {
        txtL->setFocus();
    }
}

// comH's own edit field makes it editable (one field made, not a default one replaced).
// comH raises activated for a pick from its list (popup, arrow keys, wheel) and also when its
// edit field finishes editing (Enter, leaving it, opening the popup) on a text that matches an
// entry. The latter is no pick: its activated comes from the combo box's own editingFinished
// slot, which runs between a slot connected before it and one connected after it.
void FrmCal::installEditField()
{
    auto *edit = new QLineEdit(comH);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_comHEditFinishing = true; });
    // The combo box gives an edit field without a completer one over its whole list; comH takes
    // none, so one without a list stands in while the field is installed.
    edit->setCompleter(new QCompleter(edit));
    comH->setLineEdit(edit);
    comH->setCompleter(nullptr);
    connect(edit, &QLineEdit::editingFinished, this, [this] { m_comHEditFinishing = false; });
}

void FrmCal::recalculateDimensions(QLineEdit *trigger)
{
    if (const auto failure = caught([&] { checkAndShowDimensions(trigger); }))
        showFailure(*failure);
}

void FrmCal::recalculateStandardSize(bool withCheck)
{
    if (const auto failure = caught([&] { checkAndShowStandardSize(withCheck); }))
        showFailure(*failure);
}

void FrmCal::recalculateTotal()
{
    if (const auto failure = caught([&] { checkAndShowTotal(); }))
        showFailure(*failure);
}

// Only the box typed in gets the numeric check; the others are converted as they stand. The
// check and the conversion are the same parse, so a checked text is parsed once.
void FrmCal::checkAndShowDimensions(QLineEdit *trigger)
{
    const QString firstText = txtH->text();
    if (isBlank(firstText))
        return;
    const std::optional<double> parsedFirst = checkedNumber(firstText);
    if (trigger == txtH && !parsedFirst) {
        failNumericCheck(txtH);
        return;
    }
    const double first = numberOrThrow(parsedFirst, firstText);
    std::optional<double> parsedTrigger;
    if (trigger != txtH) {
        const QString text = trigger->text();
        if (isBlank(text))
            return;
        parsedTrigger = checkedNumber(text);
        if (!parsedTrigger) {
            failNumericCheck(trigger);
            return;
        }
    }
    const auto conversion = [&](QLineEdit *box) {
        return box == trigger ? *parsedTrigger : convertedNumber(box->text());
    };

    // The catalogue says which dimensions the shape takes; a row outside it takes only the first.
    const int shape = lstName->currentRow();
    const tarvello::ShapeLayout *layout = ShapeCatalogue::lookup(shape);
    double second = 0;
    double third = 0;
    if (layout && layout->secondCaption) {
        if (isBlank(txtW->text()))
            return;
        second = conversion(txtW);
    }
    if (layout && layout->thirdCaption) {
        if (isBlank(txtSH->text()))
            return;
        third = conversion(txtSH);
    }
    showResults(shape, first, second, third);
}

void FrmCal::checkAndShowStandardSize(bool withCheck)
{
    const QString text = comH->currentText();
    if (isBlank(text))
        return;
    const std::optional<double> parsed = checkedNumber(text);
    if (withCheck && !parsed) {
        failNumericCheck(comH);
        return;
    }
    showResults(lstName->currentRow(), numberOrThrow(parsed, text), 0, 0);
}

void FrmCal::checkAndShowTotal()
{
    const QString text = txtL->text();
    if (isBlank(text))
        return;
    const std::optional<double> length = checkedNumber(text);
    if (!length) {
        failNumericCheck(txtL);
        return;
    }
    showTotal(toUtf8(txtDZ->text()), *length);
}

void FrmCal::showResults(int shape, double first, double second, double third)
{
    const std::string unitWeight = m_format.format(
        WeightEngine::UnitWeight(shape, first, second, third, appliedSectionClass(), pIndex));
    txtDZ->setText(fromUtf8(unitWeight));
    const QString lengthText = txtL->text();
    if (isBlank(lengthText))
        return;
    showTotal(unitWeight, convertedNumber(lengthText)); // unitWeight: the text txtDZ now shows
}

// The total comes from the unit weight as shown, not as computed.
void FrmCal::showTotal(std::string_view shownUnitWeight, double length)
{
    txtTZ->setText(formatted(WeightEngine::TotalWeight(shownUnitWeight, length, m_format)));
}

// pstrPar is public; its UTF-8 form is made again only when it has changed.
std::string_view FrmCal::appliedSectionClass()
{
    if (pstrPar != m_sectionClass) {
        m_sectionClass = pstrPar;
        m_sectionClassUtf8 = pstrPar.toStdString();
    }
    return m_sectionClassUtf8;
}

void FrmCal::failNumericCheck(QWidget *input)
{
    m_messages.show(this, QStringLiteral("请数字输入!"), QMessageBox::NoIcon);
    if (input == comH)
        comH->clearEditText();
    else
        static_cast<QLineEdit *>(input)->setText(QString());
    if (input != txtL)
        txtDZ->setText(QString());
    txtTZ->setText(QString());
    input->setFocus();
}

void FrmCal::showFailure(const QString &description)
{
    m_messages.show(this, description, QMessageBox::Warning);
}

// A dimension or length is a finite number: the "∞" and "NaN" that a result may show parse back
// for the total, but typed into an input they would only yield a meaningless weight.
std::optional<double> FrmCal::checkedNumber(const QString &text) const
{
    const std::optional<double> value = m_format.parse(toUtf8(text));
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

double FrmCal::convertedNumber(const QString &text) const
{
    return numberOrThrow(checkedNumber(text), text);
}

// A conversion that failed reports the text and why.
double FrmCal::numberOrThrow(const std::optional<double> &checked, const QString &text)
{
    if (checked)
        return *checked;
    throw std::invalid_argument(QStringLiteral("“%1”不是有效的数字。").arg(text).toStdString());
}

// Each shape's list is made once, however often the shape is laid out.
const QStringList &FrmCal::standardSizesOf(int row, const tarvello::ShapeLayout &layout)
{
    QStringList &sizes = m_standardSizes.at(static_cast<std::size_t>(row));
    if (sizes.isEmpty()) {
        sizes.reserve(static_cast<qsizetype>(layout.standardSizes.size()));
        for (const std::string_view size : layout.standardSizes)
            sizes.append(inUserNotation(size));
    }
    return sizes;
}

// The sizes are written with a point; shown in the user's notation, a picked size converts and
// passes the check of a later key release under a comma-decimal format too.
QString FrmCal::inUserNotation(std::string_view size) const
{
    QString text = fromUtf8(size);
    text.replace(QLatin1Char('.'), fromUtf8(m_format.decimalSeparator()));
    return text;
}

QString FrmCal::formatted(double value) const
{
    return QString::fromStdString(m_format.format(value));
}
