#pragma once
#include "records/fluid/FluidData.h"
#include "platform/ui/Forms.h"

#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Fluid Intake and Output Entry": the fluid sheet of one patient key for a picked date, each
// column saved by itself after a user validation. The key and patient line are the ones it
// opened with, whatever the ward list shows later. Figures typed and not saved are not lost
// without a question: a date change, "Close" and the prints ask first.
class frmFluid : public ui::Dialog {
    Q_OBJECT
public:
    frmFluid(const QString &key, const QString &patientLine, QWidget *parent = nullptr);
    // An empty key: "Please select patient." and false; a key no admission has, or a failing
    // read of it: the error notice and false. Otherwise the server's date is loaded; a failing
    // read shows the error notice and leaves the boxes empty.
    bool load();
    // load(), then shown modally when it succeeded.
    int exec() override;
    void reject() override;

    QLabel *lblPatient;
    QLabel *lblID;
    QDateEdit *dtpDate;
    QLabel *Label29; // the shift titles
    // Indexed by column: 0-2 the shifts from the left, 3 the 24-hour column.
    std::array<QLineEdit *, 4> txtOral{}, txtParenteral{}, txtInputTotal{}, txtUrine{}, txtDrainage{}, txtOthers{}, txtOutputTotal{};
    std::array<QPushButton *, 4> cmdSave{};
    std::array<QPushButton *, 3> Command1{}; // Close, Print, Print All

private:
    std::array<QLineEdit *, 7> column(int i) const;
    void loadDate();
    // The date's figures as stored now; the columns in `keep` hold what the nurse typed.
    void showStored(const std::array<bool, 4> &keep);
    void dateChanged();
    void save(int i);
    void print(bool allDates);
    bool mayDropEntries();

    QString m_key;
    Admission m_admission; // read when the window loads: its saves are weighed against it
    QDate m_shown; // the date whose figures the boxes hold
    std::array<FluidRows, 4> m_rows; // the rows each column showed: its save replaces only them
    std::array<bool, 4> m_edited{};
    bool m_leaving = false;
};
