#pragma once
#include "platform/db/values/Money.h"
#include "platform/ui/Forms.h"

class QLineEdit;
class QPushButton;

// "CDF": the five figures of the last CDF bill summary of the run (gCdfFigures), filled at
// each showing; 0.00 five times before any summary.
class frmCdfViewing : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCdfViewing(QWidget *parent = nullptr);

    QLineEdit *txtHospBill, *txtTotalCDF, *txtPaidCDF, *txtCDFBalance, *txtNetHospBill;
    QPushButton *cmdClose;

protected:
    void showEvent(QShowEvent *e) override;
};

// An amount as the dialog shows it: two decimals, grouped, negatives in parentheses
// ("1,234.50", "(50.00)", "0.50").
QString CdfAmountText(db::Money amount);
