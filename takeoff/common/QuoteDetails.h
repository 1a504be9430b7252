#pragma once

#include "QuoteTax.h"
#include "SellerBlock.h"
#include "SubtotalGroups.h"

#include <QString>

// What a quote says besides its lines: its head (number, customer, dates, terms), how tax and
// subtotals are shown, and the seller. Every text is optional; an empty one is not printed.
struct QuoteDetails
{
    QString number;          // 报价单号
    QString customer;        // 客户
    QString customerContact; // 联系人
    QString customerPhone;   // 电话
    QString date;            // 日期
    QString validity;        // 有效期 of this quote (the seller block's by default)
    QString delivery;        // 交货期
    QString payment;         // 付款方式
    QString note;            // 备注

    tarvello::QuoteTax::Mode taxMode = tarvello::QuoteTax::Mode::None;
    std::int32_t taxRate = tarvello::QuoteTax::defaultRate; // 1/100 %
    tarvello::SubtotalGroups::Key subtotals = tarvello::SubtotalGroups::Key::None;

    SellerBlock seller;
};
