#pragma once

#include <QIconEngine>
#include <QString>

// The picture of an export: a page with an arrow leaving it to the right, the format's short
// name ("PDF") on the page where the size leaves room. Drawn at any size, so it stays sharp on
// every screen; grey when disabled.
class ExportIconEngine : public QIconEngine
{
public:
    explicit ExportIconEngine(const QString &format);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    QString m_format;
};
