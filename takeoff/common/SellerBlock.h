#pragma once

#include <QString>

// Who quotes: the seller's block printed on the quote, as the user last entered it.
struct SellerBlock
{
    QString company;
    QString contact;   // address, telephone, e-mail: one or more lines
    QString validity;  // the default 报价有效期, e.g. "7 天"
    QString bank;      // 开户行
    QString account;   // 账号
    QString taxNumber; // 税号

    bool isEmpty() const
    {
        return company.isEmpty() && contact.isEmpty() && validity.isEmpty() && bank.isEmpty() &&
               account.isEmpty() && taxNumber.isEmpty();
    }
};
