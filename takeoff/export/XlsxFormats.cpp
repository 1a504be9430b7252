#include "XlsxFormats.h"

#include "XlsxNumbers.h"

#include <xlsxwriter.h>

#include <algorithm>

XlsxFormats::XlsxFormats(lxw_workbook *workbook)
    : m_workbook(workbook)
    , m_header(workbook_add_format(workbook))
    , m_text(workbook_add_format(workbook))
    , m_title(workbook_add_format(workbook))
    , m_bold(workbook_add_format(workbook))
    , m_label(workbook_add_format(workbook))
    , m_totalLabel(workbook_add_format(workbook))
{
    format_set_bold(m_header);
    format_set_bottom(m_header, LXW_BORDER_THIN);
    format_set_align(m_header, LXW_ALIGN_CENTER);
    format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_align(m_text, LXW_ALIGN_LEFT);
    format_set_indent(m_text, 1);
    format_set_bold(m_title);
    format_set_font_size(m_title, 16);
    format_set_align(m_title, LXW_ALIGN_LEFT);
    format_set_bold(m_bold);
    format_set_align(m_bold, LXW_ALIGN_LEFT);
    format_set_indent(m_bold, 1);
    format_set_align(m_label, LXW_ALIGN_RIGHT);
    format_set_bold(m_totalLabel);
    format_set_top(m_totalLabel, LXW_BORDER_THIN);
    format_set_align(m_totalLabel, LXW_ALIGN_LEFT);
    format_set_indent(m_totalLabel, 1);
}

lxw_format *XlsxFormats::custom(const std::string &pattern, bool total)
{
    lxw_format *format = workbook_add_format(m_workbook);
    format_set_num_format(format, pattern.c_str());
    format_set_align(format, LXW_ALIGN_RIGHT);
    if (total) {
        format_set_bold(format);
        format_set_top(format, LXW_BORDER_THIN);
    }
    return format;
}

lxw_format *XlsxFormats::numberOf(Numbers &numbers, int decimals, bool total)
{
    const std::size_t index = static_cast<std::size_t>(std::clamp(decimals, 0, MaxDecimals));
    if (!numbers[index])
        numbers[index] = custom(XlsxNumbers::pattern(static_cast<int>(index)), total);
    return numbers[index];
}
