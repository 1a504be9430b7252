#pragma once

#include <QString>

// A customer a quote went to, as the quote dialog offers it again: 客户 with 联系人 and 电话.
struct QuoteCustomer
{
    QString name;
    QString contact;
    QString phone;
};
