#pragma once

#include "QuoteSummary.h"

#include <QList>
#include <QString>

#include <functional>

// One figure of a quote's foot as it is labelled: "税额（13%）" "1,234.56" "元".
struct QuoteFigure
{
    QString label;
    QString value;
    QString unit;
};

// The labels and figures below a quote's lines, from its summary, in the order every quote shows
// them (the PDF, the workbook, the window's 合计 bar): weights, then amounts and tax, then 大写.
// Numbers are written by the caller's format (grouped for print, the regional format on screen).
class QuoteFigureTexts
{
public:
    // units in whole units of the last of decimals digits → the shown number.
    using Format = std::function<QString(tarvello::WideUnits units, int decimals)>;

    // 理论重量 (kg, and t), then, where lines are weighed, 过磅重量, 计价重量 and 磅差 (%).
    static QList<QuoteFigure> weights(const tarvello::QuoteSummary &summary, const Format &format);
    // 金额合计; 含税: 不含税金额, 税额（r%）, 价税合计; 不含税: 税额（r%）, 价税合计; 不计税:
    // nothing more.
    static QList<QuoteFigure> amounts(const tarvello::QuoteSummary &summary, const Format &format);
    // "合计金额（大写）：人民币…", or the figure's notice where it is too large to write.
    static QString capitalsLine(const tarvello::QuoteSummary &summary);
    // A rate in 1/100 % as a percentage without needless zeros: 1300 → "13%", 650 → "6.5%".
    static QString rateText(std::int32_t rate);
    // "含税", "不含税", "不计税".
    static QString modeName(tarvello::QuoteTax::Mode mode);
    // "label value unit" joined by wide spaces, for one line of text.
    static QString joined(const QList<QuoteFigure> &figures);
};
