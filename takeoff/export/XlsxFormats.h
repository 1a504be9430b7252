#pragma once

#include <array>
#include <string>

struct lxw_workbook;
struct lxw_format;

// The cell formats a workbook's sheets share, made once each (numbers by their count of
// decimals when first needed): numbers right-aligned with their decimals, text left-aligned
// with a margin, headings and 合计 in bold.
class XlsxFormats
{
public:
    // Number formats by count of decimals; more are shown as this many.
    static constexpr int MaxDecimals = 15;

    explicit XlsxFormats(lxw_workbook *workbook);

    lxw_format *header() const { return m_header; }
    lxw_format *text() const { return m_text; }
    lxw_format *title() const { return m_title; }
    lxw_format *bold() const { return m_bold; }
    // A label right-aligned against the figure beside it (税额, 价税合计).
    lxw_format *label() const { return m_label; }
    lxw_format *totalLabel() const { return m_totalLabel; }
    lxw_format *number(int decimals) { return numberOf(m_numbers, decimals, false); }
    lxw_format *totalNumber(int decimals) { return numberOf(m_totalNumbers, decimals, true); }
    // A number format of its own ("#,##0.000\" t\""), made anew.
    lxw_format *custom(const std::string &pattern, bool total);

private:
    using Numbers = std::array<lxw_format *, MaxDecimals + 1>;
    lxw_format *numberOf(Numbers &numbers, int decimals, bool total);

    lxw_workbook *m_workbook;
    lxw_format *m_header;
    lxw_format *m_text;
    lxw_format *m_title;
    lxw_format *m_bold;
    lxw_format *m_label;
    lxw_format *m_totalLabel;
    Numbers m_numbers{};
    Numbers m_totalNumbers{};
};
