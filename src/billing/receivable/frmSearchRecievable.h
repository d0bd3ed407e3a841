#pragma once
#include "billing/receivable/ReceivablePatient.h"
#include "platform/ui/Forms.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// "Search Patient" of the receivable update window: admissions open for late charges by
// last name, hospital number or admission number, billed ones blue, cash-basis ones red. A
// search that finds nothing says so and selects the text; a box reached again has its text
// selected, so a new number replaces the old. A pick (double-click or Enter on the list) is checked whole and, passed, kept in Picked()
// and the window closed Accepted; a refused pick tells why (naming the baby), changes
// nothing and leaves the window open. "&Close" and Escape close it Rejected. The window
// keeps its texts and list between showings. A failing read shows the error notice; the
// list keeps what it had reached.
class frmSearchRecievable : public ui::Dialog {
    Q_OBJECT
public:
    frmSearchRecievable(MenuSwitch menus, QWidget *parent = nullptr);
    ~frmSearchRecievable() override;

    static const ui::ColumnTable &columns();

    void LoadReceivablePatients();
    void ResetPatientList();
    void MarkPatientRows();
    void Pick();
    // The last pick that passed; valid after an Accepted showing.
    const ReceivablePick &Picked() const { return m_picked; }

    QRadioButton *optPatientType[2];
    QLineEdit *txtSearch[3]; // last name, hospital number, admission number
    QPushButton *Command1;   // "&Search"
    QPushButton *Command2;   // "&Close"
    ui::FlexGrid *MSHFlexList;
    QLabel *lblMessage;
    QProgressBar *ProgressBar1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString cell(int row, const char *key) const;
    // A search that found nothing says so; the text searched stays, selected for the next.
    void tellNoneFound();

    ReceivablePick m_picked;
    MenuSwitch m_menus;
};
