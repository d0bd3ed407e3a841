#pragma once
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"

#include <array>

class QDateTimeEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// "Notification for Hemodialysis": sends one request for the admission in IdNum to the
// hemodialysis unit, lists the ward's requests (the list button unfolds the window) and
// revokes one on a double-click. Set IdNum and HospNum, then exec(); it answers Accepted
// after a send. An opening that fails shows the error notice and answers Rejected without
// showing; a send, list or revoke that fails shows it and leaves the window as it was.
class frmNotificationforHemodialysis : public ui::Dialog, public ui::SingleInstance<frmNotificationforHemodialysis> {
    Q_OBJECT
public:
    frmNotificationforHemodialysis();
    int exec() override;

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &s) { m_idNum = s; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &s) { m_hospNum = s; }

    // The heights (twips) of the two states: the list below the visible area, or shown.
    static constexpr int kFoldedTop = 1305, kFoldedHeight = 6390, kUnfoldedHeight = 8895, kLeft = 1485;
    static const ui::ColumnTable &dialyzerColumns();
    static const ui::ColumnTable &requestColumns();

    void LoadDialyzerList();        // DbError reaches the caller
    void ShowHemodialysisPatient(); // DbError reaches the caller
    // Fills the request list; a failure shows the error notice and leaves it empty.
    void LoadHemodialysisRequests();

    std::array<QLabel *, 9> lblInfo{};
    std::array<QLabel *, 9> lblData{};
    std::array<QDateTimeEdit *, 2> dtpHemo{}; // date, time
    QLineEdit *txtDuration;
    std::array<QRadioButton *, 6> optAccessType{};
    std::array<QLineEdit *, 2> txtDialyzer{}; // description, hidden code
    QPushButton *cmdDialyzer;
    QFrame *Picture6;
    ui::FlexGrid *mshflexDialyzer;
    std::array<QLineEdit *, 2> txtConsultant{}; // name, hidden code
    QPushButton *cmdConsultant;
    std::array<QLineEdit *, 2> txtResident{};
    QPushButton *cmdResident;
    QTextEdit *txtDiagnosis;
    std::array<QRadioButton *, 5> optDialysate{};
    QLineEdit *txtHeparin;
    QLineEdit *txtPS;
    QTextEdit *txtOthers;
    std::array<QRadioButton *, 2> optTransaction{};
    QPushButton *cmdList;
    std::array<QPushButton *, 2> cmdOption{}; // Send Notification to Hemo, Close
    QGroupBox *fraList;
    ui::FlexGrid *mshflexLsitHemodialysis;

private:
    QGroupBox *buildPatientHeader();
    QGridLayout *buildLeftColumn();
    QGridLayout *buildRightColumn();
    void buildButtons();
    void layOutEntry(QGroupBox *patient, QGridLayout *left, QGridLayout *right);
    void buildRequestList();
    void buildDialyzerPanel();
    void connectDialyzer();
    void connectControls();
    // The entry and the list where the window's two heights show them.
    void layOut();
    void resetEntries();
    void place(int topTwips, int heightTwips);
    void showDialyzerPanel();
    void pickDialyzer();
    void lookUpDoctor(std::array<QLineEdit *, 2> &boxes);
    void send();
    void toggleList();
    void revoke();

    QString m_idNum, m_hospNum;
    // the admission as the window showed it: the send goes through the gate with it
    Admission m_admission;
    QWidget *m_entry;
};

// The chart's "Notification for Hemo": opens the window for the admission and unloads it
// when it closes. Errors are shown by the window.
void ShowNotificationforHemodialysis(const Admission &admission);
