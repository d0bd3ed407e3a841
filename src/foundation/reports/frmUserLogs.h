#pragma once
#include "platform/ui/Forms.h"

#include <QDate>
#include <QVariantList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The report of the nurses' logged transactions, "NurseLogs.RPT", for one kind of
// transaction or for one nurse over a range of dates. Shown modally with exec().
class frmUserLogs : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget *parent = nullptr);
    // Opening: reads the server clock and sets the four dates to the server's date.
    int exec() override;

    QRadioButton *Option1_0; // Transaction
    QRadioButton *Option1_1; // User
    QGroupBox *fTransactions;
    QComboBox *cboTransactions;
    QDateEdit *dtpStartDate;
    QDateEdit *dtpEndDate;
    QPushButton *lblSearch; // View
    QGroupBox *fUser;
    QLineEdit *txtEmployee;
    QPushButton *cmdSearch;
    QLineEdit *txtCode; // hidden: the picked nurse's code
    QDateEdit *dtpStartUser;
    QDateEdit *dtpEndUser;
    QPushButton *lblViewUser; // View
    QPushButton *lblClose;

private:
    void applyLayout(int option);
    void pickEmployee();
    void viewByTransaction();
    void viewByUser();
    void printReport(const QString &type, const QDate &from, const QDate &to, const QString &employeeCode);
};

// The one-letter type of a transaction name of the box ("Send Request" -> "F"), letter case
// ignored; "" for a text that is none of the eight names.
QString TransactionTypeLetter(const QString &name);
// The parameter values of NurseLogs.RPT, in their order: hospital number of the current
// patient, hospital address, type letter ("V": one nurse), start and end dates (date values),
// the nurse's code ("" for a transaction search), and an empty text.
QVariantList NurseLogsReportValues(const QString &type, const QDate &from, const QDate &to, const QString &employeeCode);
