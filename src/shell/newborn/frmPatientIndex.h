#pragma once
#include "platform/ui/Forms.h"
#include "shell/ListInParts.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui { class FlexGrid; class ColumnTable; }

// The nursery log book ("Update Patient Operating Procedure"): finds a patient by hospital
// number or "Last, First, Middle" through the patient component, shows the master data and
// the operating procedures posted for the patient. It writes nothing. Because the search
// moves the component's patient, every close puts the component back on the ward list's
// admission. A failing search or restore shows the error notice.
class frmPatientIndex : public ui::Dialog, public ui::SingleInstance<frmPatientIndex> {
    Q_OBJECT
public:
    frmPatientIndex();
    void done(int r) override;

    // The posted procedures' columns in the procedure's order; the last one hidden.
    static const ui::ColumnTable &columns();
    // Runs the search with the text in the box (Enter, leaving the box, "&Refresh", "...").
    void search();

    QLineEdit *txtHospNum;
    QPushButton *Command1; // "..."
    QLabel *Label3;        // the guideline while the search box has the focus
    QLineEdit *txtPatientName;
    std::array<QLineEdit *, 3> txtAddress;
    QLineEdit *txtBirthDate, *txtAge, *txtSex, *txtBloodType, *txtFileNumber;
    QTabWidget *tabAdmissions;
    ui::FlexGrid *grdAdmissionList;
    ui::FlexGrid *grdUpdates;
    QPushButton *cmdRefresh, *cmdClose;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void showMaster();
    // Empties the shown patient and the procedure list, the typed search left as it is.
    void forgetPatient();
    bool m_searching = false;
    ListInParts m_list;
};

// The year numbers' difference between the birth and `at` (the log book's age: one more than
// the completed years before the birthday); empty for no birth date.
QString YearDifferenceAge(const QDateTime &birth, const QDateTime &at);

// Sets the patient component back on the ward list's admission (gCurrentHospNum and
// gCurrentIdNum, both non-blank; nothing otherwise): an admission number ending in "B" as an
// out-patient visit. "No records found." when it is gone; database errors reach the caller.
void RestoreWardAdmission();
