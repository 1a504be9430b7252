#include "SoakDriver.h"

#include "FrmCal.h"
#include "MessageRecorder.h"
#include "TestControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace {

using Message = CalculatorState::Message;

const QString NumericCheckText = QStringLiteral("请数字输入!");

const QList<tarvello::NumberFormat> &otherFormats()
{
    static const QList<tarvello::NumberFormat> formats{
        {".", ",", "-"},
        {",", ".", "-"},
        {".", "'", "-"},
        {",", "\xC2\xA0", "-"},
        {",", "\xE2\x80\xAF", "-"},
        {".", ",", "\xE2\x88\x92"},
        {",", "", "-"},
    };
    return formats;
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

QString quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QChar(0x00A0), QLatin1String("<U+00A0>"));
    shown.replace(QChar(0x202F), QLatin1String("<U+202F>"));
    shown.replace(QChar(0x2212), QLatin1String("<U+2212>"));
    shown.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString messageName(Message message)
{
    return message == Message::NumericCheck ? QStringLiteral("numeric check box")
                                            : QStringLiteral("failure box");
}

bool isEnter(Qt::Key key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SoakDriver::SoakDriver(FrmCal &window, MessageRecorder &messages,
                       const tarvello::NumberFormat &format, quint64 seed)
    : m_window(window)
    , m_messages(messages)
    , m_format(format)
    , m_model(format)
    , m_seed(seed)
    , m_random(seed)
    , m_lstName(child<QListWidget>(window, QStringLiteral("lstName")))
    , m_comH(child<QComboBox>(window, QStringLiteral("comH")))
    , m_comType(child<QComboBox>(window, QStringLiteral("comType")))
    , m_combo1(child<QComboBox>(window, QStringLiteral("Combo1")))
    , m_txtH(child<QLineEdit>(window, QStringLiteral("txtH")))
    , m_txtW(child<QLineEdit>(window, QStringLiteral("txtW")))
    , m_txtSH(child<QLineEdit>(window, QStringLiteral("txtSH")))
    , m_txtL(child<QLineEdit>(window, QStringLiteral("txtL")))
    , m_txtDZ(child<QLineEdit>(window, QStringLiteral("txtDZ")))
    , m_txtTZ(child<QLineEdit>(window, QStringLiteral("txtTZ")))
    , m_expected(m_model.loaded())
{
}

QString SoakDriver::run(int events)
{
    m_event = QStringLiteral("(the window as loaded)");
    if (QString failure = verify(m_expected); !failure.isEmpty())
        return failure;
    for (int i = 0; i < events; ++i) {
        ++m_counts.events;
        if (QString failure = step(); !failure.isEmpty())
            return failure;
    }
    return QString();
}

QString SoakDriver::step()
{
    CalculatorState expected = m_expected;
    expected.messages.clear();

    if (QApplication::activePopupWidget()) {
        dismissPopup(expected);
    } else if (!m_pendingReleases.isEmpty() && chance(70)) {
        releaseKey(m_pendingReleases.takeFirst(), expected);
    } else {
        const int pick = below(100);
        if (pick < 62) {
            const Key key = randomKey();
            pressKey(key, expected);
            if (chance(93) && m_pendingReleases.size() < 3)
                m_pendingReleases.append(key);
        } else if (pick < 66) {
            releaseKey(randomKey(), expected);
        } else if (pick < 74) {
            paste(expected);
        } else if (pick < 77) {
            clickShape(expected);
        } else if (pick < 82) {
            pickFrom(m_comType, expected);
        } else if (pick < 85 && !m_combo1->isHidden()) {
            pickFrom(m_combo1, expected);
        } else if (pick < 90 && !m_comH->isHidden()) {
            pickFrom(m_comH, expected);
        } else {
            clickInto(expected);
        }
    }
    // The event loop runs between a user's events: a closed popup hands the keyboard back to
    // the window only then.
    QCoreApplication::processEvents();
    return verify(expected);
}

// Qt edits the focused box as it does (the model does not replay line editing); the rules
// then react to Enter, to a shape, grade or class chosen by key, and to a comH entry chosen
// with the arrow keys.
void SoakDriver::pressKey(const Key &key, CalculatorState &expected)
{
    const QString target = focusName();
    const int row = m_lstName->currentRow();
    const int grade = m_comType->currentIndex();
    const int sectionClass = m_combo1->currentIndex();
    const int size = m_comH->currentIndex();
    m_event = QStringLiteral("press %1 in %2").arg(describe(key), target);

    QTest::sendKeyEvent(QTest::Press, static_cast<QWidget *>(nullptr), key.code, key.text,
                        key.modifiers);

    CalculatorState now = observe();
    if (isInput(target))
        expected.input(target) = now.input(target);
    if (isEnter(key.code))
        m_model.enterTyped(expected, target);
    if (key.code == Qt::Key_Tab) {
        const QString next = CalculatorModel::nextInTabOrder(expected.shape, target);
        if (!next.isEmpty())
            expected.focus = next;
    }
    if (target == QLatin1String("lstName") && m_lstName->currentRow() != row)
        m_model.shapeSelected(expected, m_lstName->currentRow());
    if (target == QLatin1String("comType") && m_comType->currentIndex() != grade)
        m_model.gradeSelected(expected, m_comType->currentIndex());
    if (target == QLatin1String("Combo1") && m_combo1->currentIndex() != sectionClass)
        m_model.classSelected(expected, m_combo1->currentText());
    if (target == QLatin1String("comH") && m_comH->currentIndex() != size &&
        (key.code == Qt::Key_Up || key.code == Qt::Key_Down))
        m_model.standardSizePicked(expected);
    // Space opens a drop-down list's popup, which takes the keys until it closes.
    if (QApplication::activePopupWidget()) {
        m_focusBeforePopup = expected.focus;
        expected.focus = QStringLiteral("(popup)");
    }
}

// Every key release in an input recalculates, whatever the key; with Ctrl held, the Ctrl key's
// own release is a second one.
void SoakDriver::releaseKey(const Key &key, CalculatorState &expected)
{
    const QString target = focusName();
    m_event = QStringLiteral("release %1 in %2").arg(describe(key), target);
    QTest::sendKeyEvent(QTest::Release, static_cast<QWidget *>(nullptr), key.code, key.text,
                        key.modifiers);
    const int releases = key.modifiers & Qt::ControlModifier ? 2 : 1;
    for (int i = 0; i < releases; ++i)
        m_model.keyReleased(expected, target);
}

void SoakDriver::paste(CalculatorState &expected)
{
    const QString text = randomClipboardText();
    QGuiApplication::clipboard()->setText(text);
    const Key ctrlV{Qt::Key_V, QString(), Qt::ControlModifier};
    pressKey(ctrlV, expected);
    m_event = QStringLiteral("paste %1: %2").arg(quoted(text), m_event);
    if (chance(85) && m_pendingReleases.size() < 3)
        m_pendingReleases.append(ctrlV);
    ++m_counts.pastes;
}

// A mouse click on a shape lays the window out afresh, also for the shape already selected.
void SoakDriver::clickShape(CalculatorState &expected)
{
    const int row = below(m_lstName->count());
    m_event = QStringLiteral("click shape %1 (%2)").arg(row).arg(m_lstName->item(row)->text());
    ::clickShape(m_window, row);
    m_model.shapeSelected(expected, row);
    expected.focus = QStringLiteral("lstName");
    ++m_counts.shapeClicks;
}

// Opens the list with a click on the drop-down's arrow and clicks an entry in it. An entry the
// popup does not show in full may not take the click; then Escape closes the popup unchanged.
void SoakDriver::pickFrom(QComboBox *list, CalculatorState &expected)
{
    const int row = below(list->count());
    const int before = list->currentIndex();
    const QString name = list->objectName();
    m_event = QStringLiteral("pick %1 row %2 (%3)").arg(name).arg(row).arg(list->itemText(row));

    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    expected.focus = name;
    QAbstractItemView *view = list->view();
    if (!view->isVisible()) {
        m_event += QStringLiteral(": the popup did not open");
        return;
    }
    const QModelIndex index = list->model()->index(row, list->modelColumn());
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (view->isVisible()) {
        QTest::keyClick(view, Qt::Key_Escape);
        m_event += QStringLiteral(": entry not reached, popup closed");
        ++m_counts.dismissedPopups;
        return;
    }

    if (list == m_comH) {
        expected.comH = list->itemText(row);
        m_model.standardSizePicked(expected);
        ++m_counts.standardSizePicks;
    } else if (row != before && list == m_comType) {
        m_model.gradeSelected(expected, row);
        ++m_counts.gradeChanges;
    } else if (row != before) {
        m_model.classSelected(expected, list->itemText(row));
        ++m_counts.classChanges;
    }
}

void SoakDriver::clickInto(CalculatorState &expected)
{
    QList<QWidget *> boxes;
    for (QWidget *box : std::initializer_list<QWidget *>{m_comH, m_txtH, m_txtW, m_txtSH, m_txtL,
                                                         m_txtDZ, m_txtTZ}) {
        if (!box->isHidden())
            boxes.append(box);
    }
    QWidget *box = boxes.at(below(boxes.size()));
    m_event = QStringLiteral("click into %1").arg(box->objectName());
    QWidget *face = box == m_comH ? m_comH->lineEdit() : box;
    QTest::mouseClick(face, Qt::LeftButton, {}, face->rect().center());
    expected.focus = box->objectName();
}

// A popup opened from the keyboard (Space on a drop-down list) is closed with Escape.
void SoakDriver::dismissPopup(CalculatorState &expected)
{
    expected.focus = m_focusBeforePopup;
    const Key escape{Qt::Key_Escape, QString(QChar(0x1b)), Qt::NoModifier};
    m_event = QStringLiteral("press Escape in an open popup");
    QTest::sendKeyEvent(QTest::Press, static_cast<QWidget *>(nullptr), escape.code, escape.text,
                        escape.modifiers);
    if (m_pendingReleases.size() < 3)
        m_pendingReleases.append(escape);
    ++m_counts.dismissedPopups;
}

QString SoakDriver::verify(const CalculatorState &expected)
{
    const CalculatorState actual = observe();
    const QList<MessageRecorder::Box> boxes = m_messages.take();
    QStringList differences;
    const auto compare = [&](const char *what, const QString &want, const QString &got) {
        if (want != got)
            differences << QStringLiteral("%1: expected %2, shown %3")
                               .arg(QLatin1String(what), quoted(want), quoted(got));
    };

    compare("shape", QString::number(expected.shape), QString::number(actual.shape));
    compare("comH", expected.comH, actual.comH);
    compare("txtH", expected.txtH, actual.txtH);
    compare("txtW", expected.txtW, actual.txtW);
    compare("txtSH", expected.txtSH, actual.txtSH);
    compare("txtL", expected.txtL, actual.txtL);
    compare("txtDZ", expected.txtDZ, actual.txtDZ);
    compare("txtTZ", expected.txtTZ, actual.txtTZ);
    compare("pIndex", QString::number(expected.grade), QString::number(actual.grade));
    compare("pstrPar", expected.sectionClass, actual.sectionClass);
    compare("focus", expected.focus, actual.focus);
    compare("comType entry", QString::number(actual.grade),
            QString::number(m_comType->currentIndex()));
    compare("Combo1 entry", actual.sectionClass, m_combo1->currentText());
    if (!m_window.isVisible())
        differences << QStringLiteral("the window closed");
    for (const QString &name : CalculatorModel::laidOutControls()) {
        const QWidget *widget = m_window.findChild<QWidget *>(name);
        const bool shown = CalculatorModel::shown(actual.shape, name);
        if (widget && widget->isHidden() == shown)
            differences << QStringLiteral("%1 is %2").arg(name, shown ? "hidden" : "shown");
    }

    // The results are what the engine gives for the inputs as they stood when last written.
    if (!actual.txtDZ.isEmpty() &&
        (!expected.unitWeightCall ||
         m_model.formatted(CalculatorModel::unitWeight(*expected.unitWeightCall)) != actual.txtDZ))
        differences << QStringLiteral("txtDZ %1 is not the unit weight of its inputs")
                           .arg(quoted(actual.txtDZ));
    if (!actual.txtTZ.isEmpty() &&
        (!expected.totalWeightCall ||
         m_model.formatted(m_model.totalWeight(*expected.totalWeightCall)) != actual.txtTZ))
        differences
            << QStringLiteral("txtTZ %1 is not the total of its inputs").arg(quoted(actual.txtTZ));

    QStringList wantedBoxes;
    for (Message message : expected.messages)
        wantedBoxes << messageName(message);
    QStringList shownBoxes;
    for (const MessageRecorder::Box &box : boxes) {
        if (box.text == NumericCheckText && box.icon == QMessageBox::NoIcon)
            shownBoxes << messageName(Message::NumericCheck);
        else if (!box.text.isEmpty() && box.text != NumericCheckText &&
                 box.icon == QMessageBox::Warning)
            shownBoxes << messageName(Message::Failure);
        else
            shownBoxes << QStringLiteral("unexpected box %1 (icon %2)")
                              .arg(quoted(box.text))
                              .arg(int(box.icon));
    }
    compare("message boxes", wantedBoxes.join(QLatin1String(", ")),
            shownBoxes.join(QLatin1String(", ")));

    m_recent.append(QStringLiteral("#%1 %2").arg(m_counts.events).arg(m_event));
    if (m_recent.size() > 15)
        m_recent.removeFirst();

    if (!differences.isEmpty()) {
        return QStringLiteral("seed %1, format decimal %2 group %3 minus %4, event %5: %6\n  %7\n"
                              "  last events:\n    %8\n  rerun with SOAK_SEED=%1")
            .arg(m_seed)
            .arg(quoted(fromUtf8(m_format.decimalSeparator())),
                 quoted(fromUtf8(m_format.groupSeparator())),
                 quoted(fromUtf8(m_format.minusSign())))
            .arg(m_counts.events)
            .arg(m_event, differences.join(QLatin1String("\n  ")),
                 m_recent.join(QLatin1String("\n    ")));
    }

    if (actual.txtDZ != m_expected.txtDZ && !actual.txtDZ.isEmpty())
        ++m_counts.unitWeightsShown;
    if (actual.txtTZ != m_expected.txtTZ && !actual.txtTZ.isEmpty())
        ++m_counts.totalsShown;
    m_counts.numericChecks += expected.messages.count(Message::NumericCheck);
    m_counts.failures += expected.messages.count(Message::Failure);
    m_expected = expected;
    m_expected.messages.clear();
    return QString();
}

// Mostly what a user types into the boxes, with the active format's separators and minus
// sign, and now and then letters, CJK characters and the keys that move around.
SoakDriver::Key SoakDriver::randomKey()
{
    const auto text = [](Qt::Key code, const QString &typed) {
        return Key{code, typed, Qt::NoModifier};
    };
    const auto typed = [&](const std::string &utf8) {
        const QString t = fromUtf8(utf8);
        const char32_t first = t.isEmpty() ? 0 : t.toUcs4().value(0);
        Qt::Key code = Qt::Key(first);
        if (first == '.')
            code = Qt::Key_Period;
        else if (first == ',')
            code = Qt::Key_Comma;
        else if (first == '\'')
            code = Qt::Key_Apostrophe;
        else if (first == '-')
            code = Qt::Key_Minus;
        return text(code, t);
    };
    const auto special = [&](Qt::Key code) {
        const char ascii = QTest::keyToAscii(code);
        return text(code, ascii ? QString(QChar::fromLatin1(ascii)) : QString());
    };

    const int pick = below(100);
    if (pick < 38) {
        const int digit = below(10);
        return text(Qt::Key(Qt::Key_0 + digit), QString::number(digit));
    }
    if (pick < 46)
        return typed(m_format.decimalSeparator());
    if (pick < 50 && !m_format.groupSeparator().empty())
        return typed(m_format.groupSeparator());
    if (pick < 53)
        return typed(m_format.minusSign());
    if (pick < 55) {
        static const char *const signs[] = {"-", "+", "e", "E"};
        return typed(signs[below(4)]);
    }
    if (pick < 58) {
        static const char *const letters[] = {"a", "b", "x", "N"};
        return typed(letters[below(4)]);
    }
    if (pick < 60) {
        static const char *const cjk[] = {"圆", "方", "钢", "号", "∞"};
        return typed(cjk[below(5)]);
    }
    if (pick < 62)
        return text(Qt::Key_Space, QStringLiteral(" "));
    if (pick < 72)
        return special(Qt::Key_Backspace);
    if (pick < 77)
        return special(Qt::Key_Return);
    if (pick < 78)
        return special(Qt::Key_Enter);
    if (pick < 84)
        return special(Qt::Key_Tab);
    if (pick < 89)
        return special(chance(50) ? Qt::Key_Up : Qt::Key_Down);
    if (pick < 93)
        return special(chance(50) ? Qt::Key_Left : Qt::Key_Right);
    if (pick < 94)
        return special(Qt::Key_Escape);
    const int digit = below(10);
    return text(Qt::Key(Qt::Key_0 + digit), QString::number(digit));
}

QString SoakDriver::randomClipboardText()
{
    static const QStringList odd{
        QString(),
        QStringLiteral("1a"),
        QStringLiteral("12.34.56"),
        QStringLiteral(" 12 "),
        QStringLiteral("∞"),
        QStringLiteral("-∞"),
        QStringLiteral("NaN"),
        QStringLiteral("1e400"),
        QStringLiteral("1e-400"),
        QStringLiteral("abc"),
        QStringLiteral("圆钢"),
        QStringLiteral("   "),
        QStringLiteral("+6.5"),
        QStringLiteral("-0"),
        QStringLiteral("9999999999999999999999"),
        QStringLiteral("\t5"),
        QStringLiteral("1\n2"),
        QStringLiteral("1 234"),
        QStringLiteral("1,234.5"),
        QStringLiteral("1.234,5"),
        QStringLiteral("0,6269"),
    };
    const int pick = below(100);
    if (pick < 45)
        return randomNumberText(m_format);
    if (pick < 60)
        return randomNumberText(otherFormats().at(below(otherFormats().size())));
    if (pick < 85)
        return odd.at(below(odd.size()));
    QString text;
    for (int i = below(4) + 1; i > 0; --i)
        text += randomKey().text;
    return text;
}

// A number as the format writes it, or as a user would type it (fewer decimals, no grouping).
QString SoakDriver::randomNumberText(const tarvello::NumberFormat &format)
{
    const double magnitude = std::pow(10.0, below(10) - 3);
    double value = magnitude * (below(100000) / 100000.0);
    if (chance(15))
        value = -value;
    const QString written = fromUtf8(format.format(value));
    if (chance(50))
        return written;
    QString typed = written;
    typed.remove(fromUtf8(format.groupSeparator()));
    while (typed.endsWith(QLatin1Char('0')) && chance(70))
        typed.chop(1);
    return typed;
}

int SoakDriver::below(int bound)
{
    return static_cast<int>(m_random() % static_cast<quint64>(bound));
}

bool SoakDriver::chance(int percent)
{
    return below(100) < percent;
}

CalculatorState SoakDriver::observe() const
{
    CalculatorState state;
    state.shape = m_lstName->currentRow();
    state.comH = m_comH->currentText();
    state.txtH = m_txtH->text();
    state.txtW = m_txtW->text();
    state.txtSH = m_txtSH->text();
    state.txtL = m_txtL->text();
    state.txtDZ = m_txtDZ->text();
    state.txtTZ = m_txtTZ->text();
    state.grade = m_window.pIndex;
    state.sectionClass = m_window.pstrPar;
    state.focus = focusName();
    return state;
}

QString SoakDriver::focusName() const
{
    if (QApplication::activePopupWidget())
        return QStringLiteral("(popup)");
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    if (focus == m_comH->lineEdit())
        return m_comH->objectName();
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                         : focus->objectName();
}

bool SoakDriver::isInput(const QString &control)
{
    static const QStringList inputs{"comH", "txtH", "txtW", "txtSH", "txtL"};
    return inputs.contains(control);
}

QString SoakDriver::describe(const Key &key)
{
    QString name = QKeySequence(key.code | key.modifiers).toString();
    if (!key.text.isEmpty() && key.text.at(0).isPrint())
        name = quoted(key.text);
    return name;
}
