#pragma once

#include "SellerBlock.h"

#include <QString>

// What a quote says besides its lines: the optional 客户, 日期 and 备注, and the seller.
struct QuoteDetails
{
    QString customer;
    QString date;
    QString note;
    SellerBlock seller;
};
