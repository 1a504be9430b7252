#include "MessageRecorder.h"

#include <utility>

void MessageRecorder::show(QWidget *owner, const QString &text, QMessageBox::Icon icon)
{
    m_boxes.append({text, icon, owner});
}

QStringList MessageRecorder::texts() const
{
    QStringList texts;
    for (const Box &box : m_boxes)
        texts << box.text;
    return texts;
}

QStringList MessageRecorder::described() const
{
    QStringList described;
    for (const Box &box : m_boxes)
        described << iconName(box.icon) + QLatin1Char('|') + box.text;
    return described;
}

QList<MessageRecorder::Box> MessageRecorder::take()
{
    return std::exchange(m_boxes, {});
}

QString MessageRecorder::iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon:
        return QStringLiteral("NoIcon");
    case QMessageBox::Information:
        return QStringLiteral("Information");
    case QMessageBox::Warning:
        return QStringLiteral("Warning");
    case QMessageBox::Critical:
        return QStringLiteral("Critical");
    case QMessageBox::Question:
        return QStringLiteral("Question");
    }
    return QStringLiteral("?");
}
