#pragma once
#include "chart/profile/PatientProfileData.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

// The chart's "Patient Pro&File" page: allergies, past, family and personal histories, the
// brief history and the physical examination, unlocked by "&Edit" and written by "&Save" in
// one transaction after a user validation. The chart's header loader fills the four
// admission boxes; this page's loader fills an in-patient's admitting diagnosis and chief
// complaints again, so that a save compares her history row with what the boxes show.
class PatientProfileTab : public QWidget {
    Q_OBJECT
public:
    // `txtPno` and `txtId` are the chart's header boxes.
    PatientProfileTab(QLineEdit *txtPno, QLineEdit *txtId, QWidget *parent = nullptr);

    // Shows the stored profile of the chart's admission from scratch, an in-patient's
    // admitting diagnosis and chief complaints with it; locks and "&Save" stay. A database error reaches the caller with the page half filled.
    void LoadPatientProfile();
    void cmdUpdate_Click();
    // Saves after the validation; the success notice follows the commit. A failure shows
    // "Error While Saving Patient Profile  " with its description, after the rollback, and
    // keeps the entries and the unlocked boxes.
    void cmdSaveprofile_Click();
    // Shows an in-patient's admitting diagnosis and chief complaints as read (the chart's
    // header and the page's loader read them); a save compares her history row with them.
    void showAdmissionHistory(const QString &admittingDiagnosis, const QString &chiefComplaint);
    // Reloads; a database error shows the error notice.
    void cmdProfileRefresh_Click();
    // The profile as the page shows it: the code slots rebuilt from the ticked boxes.
    PatientProfile entered() const;
    // After a save refused for a change elsewhere: the parts she left as read show `now`,
    // hers stay, and `now` is what the next save goes over.
    void showStoredWhereUntouched(const PatientProfile &now);
    // Places a button of another page's feature in the page's button row.
    void addButton(QPushButton *button);

    // The profile unlocked by "&Edit" and not saved.
    bool hasUnsavedProfile() const;
    // Saves it as "&Save" does, for the chart's admission; false when it was not saved (told).
    bool saveUnsavedProfile();
    // Locks the page again; the next load shows what is stored.
    void dropUnsavedProfile();

    QTabWidget *tabPatientProfile;
    QLineEdit *txtMannerOfAdmission;
    QTextEdit *txtADMDiagnosis, *txtChiefComplaints, *txtImpression;
    QList<QCheckBox *> chkAllergy, chkPH, chkFH, chkPSH;
    QTextEdit *txtAllergyOthers, *txtFMOthers, *txtBriefHistory;
    QTextEdit *txtSkin, *txtHeadNeck, *txtThorax, *txtAbdomen, *txtExtremeties, *txtLympNodes, *txtGenitalia, *txtRectal,
        *txtNeurological, *txtOtherPE;
    QPushButton *cmdUpdate, *cmdSaveprofile, *cmdProfileRefresh;

private:
    QTextEdit *examinationBox(int region) const;
    void limit(const QList<QCheckBox *> &boxes, QCheckBox *changed, int most, const QString &refusal);
    void lockEditable(bool locked);

    PatientProfile m_read; // as the page shows it: a save refuses when another station changed it since
    QLineEdit *m_txtPno;
    QLineEdit *m_txtId;
    QHBoxLayout *m_buttons;
};
