#pragma once

#include "QuoteDetails.h"
#include "QuoteRequest.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Asks for a quote's head (报价单号, 客户 picked from the last ones or typed, 联系人, 电话, 日期,
// 有效期, 交货期, 付款方式, 备注), its tax mode and rate and its subtotals, and shows the seller's
// block to check or change. 确定 with a rate or a number that cannot be used says why in the
// dialog and keeps it open. The dialog writes no settings: its caller keeps what it returns.
class QuoteDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    QuoteDetailsDialog(const QuoteDetails &details, const QuoteRequest &request,
                       QWidget *parent = nullptr);
    QuoteDetails details() const;

    void accept() override;

private:
    QLineEdit *addField(const char *objectName, const QString &text);
    QGroupBox *createQuoteBox(const QuoteDetails &details);
    QGroupBox *createTaxBox(const QuoteDetails &details);
    QGroupBox *createSellerBox(const QuoteDetails &details);
    void fillCustomers(const QString &current);
    void pickCustomer(int index);
    void showTaxMode();
    // The problem's text in the dialog, the field focused; false when there is one.
    bool refuse(const QString &text, QWidget *field);

    QList<QuoteCustomer> m_customers;
    bool m_numberNamesFile;
    std::int32_t m_taxRate;

    QLineEdit *m_number;
    QComboBox *m_customer;
    QLineEdit *m_customerContact;
    QLineEdit *m_customerPhone;
    QLineEdit *m_date;
    QLineEdit *m_quoteValidity;
    QLineEdit *m_delivery;
    QLineEdit *m_payment;
    QLineEdit *m_note;
    QComboBox *m_taxMode;
    QLineEdit *m_rate;
    QComboBox *m_subtotals;
    QLineEdit *m_company;
    QLineEdit *m_contact;
    QLineEdit *m_validity;
    QLineEdit *m_bank;
    QLineEdit *m_account;
    QLineEdit *m_taxNumber;
    QLabel *m_problem;
};
