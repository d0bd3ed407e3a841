#pragma once
#include "platform/db/values/Money.h"
#include "platform/ui/Forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window whose meal amount and remarks the meals dialog hands back on OK.
class MealReceiver {
public:
    virtual ~MealReceiver() = default;
    virtual void setMealAmount(db::Money amount) = 0;
    virtual void setMealRemarks(const QString &remarks) = 0;
};

// "Additional Amount (Doctors' Meals)": the nurse enters an additional amount for doctors'
// meals on a charge line, with remarks. Closed only through OK, which hands both to the
// receiver; an amount that is not a number is refused with a message and the dialog stays
// open with the nurse's entries.
class frmMeals : public ui::Dialog, public ui::SingleInstance<frmMeals> {
    Q_OBJECT
public:
    frmMeals();

    void setAmount(db::Money amount) { m_amount = amount; }
    void setProcedure(const QString &procedure);
    void setRemarks(const QString &remarks) { m_remarks = remarks; }
    void setReceiver(MealReceiver *receiver) { m_receiver = receiver; }

    int exec() override;
    void reject() override {} // no cancel: only OK closes

    void chkClear_Click();
    void cmdOK_Click();

    QLabel *lblProcedure;
    QLineEdit *txtAmount, *txtRemarks;
    QCheckBox *chkClear;
    QPushButton *cmdOK;

protected:
    void showEvent(QShowEvent *e) override;

private:
    db::Money m_amount;
    QString m_remarks;
    MealReceiver *m_receiver = nullptr;
};
