#pragma once

#include "QuoteDetails.h"

#include <QDialog>

class QLineEdit;

// Asks for a quote's optional 客户 / 日期 / 备注 and shows the seller's block to check or change.
class QuoteDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QuoteDetailsDialog(const QuoteDetails &details, QWidget *parent = nullptr);
    QuoteDetails details() const;

private:
    QLineEdit *addField(const char *objectName, const QString &text);

    QLineEdit *m_customer;
    QLineEdit *m_date;
    QLineEdit *m_note;
    QLineEdit *m_company;
    QLineEdit *m_contact;
    QLineEdit *m_validity;
};
