#pragma once
#include "platform/ui/Forms.h"

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimeEdit;
class QTimer;

// A newborn admission request for the admitting department. The caller may fill txtMother,
// txtMotherIDnum and txtLName, then exec(); a successful save closes it (Accepted). Every
// failure of a read, a look-up or the save shows the error notice and keeps the entries.
class frmNewBornEntry : public ui::Dialog, public ui::SingleInstance<frmNewBornEntry> {
    Q_OBJECT
public:
    frmNewBornEntry();

    QLineEdit *txtMother, *txtMotherIDnum, *txtFather;
    QPushButton *cmdMother;
    QLineEdit *txtAttnDrID, *txtAttnDr, *txtAdmDRID, *txtAdmDR;
    QLabel *lblObstetrician;
    QLineEdit *txtLName, *txtFName, *txtMName;
    QRadioButton *optMale, *optFemale;
    QDateEdit *dtpAdmDate;
    QTimeEdit *dtpAdmTime;
    QLineEdit *txtLbs, *txtGms;
    QLabel *lblLbs;
    QPushButton *cmdconvert;
    QLineEdit *txtLength, *txtHeight, *txtHeadCircumference, *txtChestCircum, *txtAbdomenCircum;
    QLabel *lblLength, *lblHeight, *lblHead, *lblChest, *lblAbdomen;
    QTextEdit *txtRemarks;
    QGroupBox *fraCondition;
    std::array<QRadioButton *, 2> optCondition{}; // "Well", "Sick"
    std::array<QLineEdit *, 2> txtAdmissionType{}; // code, description
    QPushButton *cmdSearchAdmissionType;
    std::array<QRadioButton *, 4> optHospPlan{}; // Self-Pay, Company, Insurance/HMO, Others
    QLineEdit *txtAccount;
    QLabel *lblAccount; // the company's name
    QGroupBox *fraRoom;
    std::array<QLineEdit *, 2> txtRoom{}; // room, station
    QPushButton *cmdSearch;
    QTimer *Timer1;
    QPushButton *cmdSave, *cmdClose;

    // "Convert": the weight moves from the box that holds it into the other unit.
    void convertWeight();
    void save();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildControls();
    void layOut();
    void setClockFromServer();
    void pickMother(bool fromButton);
    void choosePlan(int index);
    void lookUpDoctor(QLineEdit *code, QLineEdit *name);
    void lookUpAccount();
    void searchAdmissionType();
    bool checkAdmissionType();
    bool checkRoom();
    bool inKilograms() const;
    double factor() const;
};

// Opens the entry with the mother preset ("Add New Born"), or empty.
void ShowNewBornEntry(const QString &mother = {}, const QString &motherIdNum = {}, const QString &lastName = {});
