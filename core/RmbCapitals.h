#pragma once

#include "LineFigures.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// 人民币大写 of an amount, after the People's Bank rules for filling in bills and settlement
// vouchers (中国人民银行《支付结算办法》附件一《正确填写票据和结算凭证的基本规定》), in one of the
// forms they allow:
// - 人民币, then the whole yuan in 零壹贰叁肆伍陆柒捌玖 with 拾佰仟 inside each group of four
//   digits and 万, 亿 between them; above 亿, 万 counts 亿s (壹万零壹亿);
// - in the whole yuan, each run of zeros between two non-zero digits is one 零, also where it
//   spans 万 or 亿 (壹拾万零柒仟, 壹亿零壹万); trailing zeros write nothing; 拾 keeps its 壹;
// - then 元 (none when the whole yuan are 0 and 角 or 分 follow), 整 when the amount ends at 元,
//   no 零 between 元 and 角, 零 between 元 and 分 when 角 is 0 (叁佰贰拾伍元零肆分);
// - zero is 人民币零元整.
class RmbCapitals
{
public:
    static constexpr int maximumWholeDigits = 16;

    // amount in 1/100 元. A quote's amount due is never negative (its 合计 stops at 0), so a
    // negative amount has no capitals; nor has one of more than 16 whole-yuan digits: none.
    static std::optional<std::string> of(WideUnits amount);

    // What a quote shows in place of the capitals it cannot write.
    static std::string_view tooLargeNotice() { return "金额过大，不写大写"; }
};

} // namespace tarvello
