#pragma once
#include "chart/doctors/DoctorsData.h"
#include "platform/ui/Forms.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The doctors of one admission: fifteen attending doctors, the admitting and the referring
// doctor, looked up through the code-search component and saved after the nurse's
// validation. Set IdNum and PName (and SMSMode), exec(); it answers Accepted when the
// doctors were saved. Loading errors show the error notice and leave "&Save" disabled, so a
// slot that was not read is never written.
class frmDoctors : public ui::Dialog, public ui::SingleInstance<frmDoctors> {
    Q_OBJECT
public:
    static constexpr int kRows = 17;

    frmDoctors();
    int exec() override;

    void setSMSMode(bool on) { m_smsMode = on; } // the SMS mode is not part of this system
    void setPName(const QString &s) { m_pName = s; }
    void setIdNum(const QString &s) { m_idNum = s; }

    // The slot row `row` shows and saves; -1 for none (the row is then disabled).
    int slotOfRow(int row) const { return m_rowSlot[size_t(row)]; }

    std::array<QLabel *, kRows> lblDoctors{};
    std::array<QLineEdit *, kRows> txtDoctor{};
    std::array<QPushButton *, kRows> cmdDoc{};
    std::array<QLabel *, kRows> lblDoctorName{};
    std::array<QLabel *, kRows> lblDateEncoded{};
    QLabel *lblPatient;
    QGroupBox *fraDoctors;
    std::array<QPushButton *, 3> cmdOption{}; // &Save, &Close, SMS &Logs

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void layOut();
    void loadRows();
    void loadDates();
    void lookUp(int row, const QString &text);
    void save();
    bool checkTypedCode(int row);
    QString caption(int row) const;

    bool m_smsMode = false;
    QString m_pName, m_idNum;
    std::array<int, kRows> m_rowSlot{};
    DoctorSlots m_loaded;
    Admission m_admission; // as read with the doctors: the save takes it through the admission gate
    bool m_settingCode = false;
};

// Opens the doctors of the admission for the nurse (the chart's "Add Additional Doctors");
// True when she saved them.
bool ShowPatientDoctors(const QString &idNum, const QString &patientName);
