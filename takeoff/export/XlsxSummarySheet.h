#pragma once

#include "SubtotalGroups.h"
#include "XlsxQuoteSheet.h"

#include <string>
#include <vector>

struct lxw_workbook;
class XlsxFormats;

// The sheet 汇总: the goods of 报价单 by 牌号, 截面 or both, one row a group (件数, 计价重量 in
// kg and t, 金额). Each figure is a formula over 报价单's goods rows that stores the group's
// exact sum; a group is matched by EXACT on a key column (the canonical grade, the 截面), so a
// `*`, `?` or `~` in a grade is just a character and case counts, as it does for the groups.
class XlsxSummarySheet
{
public:
    static constexpr const char *Name = "汇总";

    static void write(lxw_workbook *workbook, XlsxFormats &formats,
                      tarvello::SubtotalGroups::Key key,
                      const std::vector<tarvello::SubtotalGroups::Group> &groups,
                      XlsxQuoteSheet::GoodsRows rows, std::string &error);
};
