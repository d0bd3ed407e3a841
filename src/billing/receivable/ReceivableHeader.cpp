// The receivable window's patient header: an in-patient admission or a "B" visit, its room
// class, account, membership and admission type.
#include "billing/receivable/ReceivableData.h"
#include "billing/receivable/frmRecievable.h"
#include "components/PatientSearch.h"
#include "foundation/AdmissionReads.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "foundation/state/Receivable.h"
#include "platform/ui/Units.h"

#include <QLineEdit>

namespace {

const QString kStamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

QString fullName(const components::PatientRecord &p)
{
    auto right = [](const QString &s) {
        QString t = s;
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return right(p.Lastname) + QStringLiteral(", ") + right(p.FirstName) + u' ' + right(p.MiddleName);
}

} // namespace

void frmRecievable::clearHeader()
{
    for (QLineEdit *box : {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtId, txtRoom, txtDateAdmitted,
                           txtDateDischarged, txtDoctor2, txtDoctor3, txtDoctor1, txtBloodType, txtAdiet})
        box->clear();
}

void frmRecievable::LoadReceivablePatient()
{
    clearHeader();
    // nothing of the previous patient survives a refused or partial load
    m_patient.roomClass.clear();
    m_patient.roomId.clear();
    gReceivableMembership.clear();
    gReceivableAdmType.clear();
    try {
        if (gReceivableIdNum.trimmed().endsWith(u'B'))
            loadOutPatient();
        else
            loadInPatient();
        if (const auto m = ReadAdmTypeMembership(txtId->text().trimmed())) {
            gReceivableMembership = m->membership;
            gReceivableAdmType = m->admType;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmRecievable::loadInPatient()
{
    m_patient.patientType = QStringLiteral("I");
    components::clsPatientSearch &search = *gPatientSearch;
    if (!search.ValidateAdmission(gReceivableIdNum))
        return;
    const components::AdmissionRecord &a = search.Admission;
    txtPatient->setText(fullName(a.Patient));
    txtSex->setText(a.Patient.Sex);
    txtStatus->setText(a.Patient.CivilStatus.Description);
    txtDob->setText(ui::formatDate(a.Patient.BirthDate, QStringLiteral("mm/dd/yyyy")));
    txtDiagnosis->setText(a.History.admittingdiagnosis);
    txtAge->setText(a.Age());
    txtPno->setText(a.HospitalNumber);
    txtId->setText(a.IDNumber);
    txtRoom->setText(a.Room.RoomID);
    m_patient.roomClass = a.Room.RoomClassID;
    m_patient.roomId = a.Room.RoomID;
    txtDateAdmitted->setText(ui::formatDate(a.AdmissionDate, kStamp));
    txtDateDischarged->setText(ui::formatDate(a.DischargeDate, kStamp));
    txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
    if (search.PatientMaster.LoadPatient(txtPno->text())) {
        m_patient.accountNumber = a.Account.AccountNumber.trimmed().isEmpty() ? a.HospitalNumber.trimmed() : a.Account.AccountNumber.trimmed();
        txtBloodType->setText(search.PatientMaster.BloodType);
    }
    txtAdiet->setText(ReadAdmissionDiet(txtId->text()));
}

void frmRecievable::loadOutPatient()
{
    m_patient.patientType = QStringLiteral("O");
    components::OutPatientRecord &visit = *gPatientSearch->PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(gReceivableIdNum, gReceivableHospNum))
        return;
    m_patient.roomClass = QStringLiteral("A");
    m_patient.roomId = QStringLiteral("OPD");
    if (visit.Patient.LoadPatient(gReceivableHospNum)) {
        const components::PatientRecord &p = visit.Patient;
        txtPatient->setText(fullName(p));
        txtSex->setText(p.Sex);
        txtStatus->setText(p.CivilStatus.Description);
        txtDob->setText(ui::formatDate(p.BirthDate, QStringLiteral("mm/dd/yyyy")));
        txtAge->setText(p.Age());
        txtPno->setText(p.HospitalNumber);
        txtRoom->setText(QStringLiteral("ER/OPD"));
        m_patient.accountNumber = p.Account.AccountNumber.trimmed().isEmpty() ? p.HospitalNumber.trimmed() : p.Account.AccountNumber.trimmed();
        txtId->setText(visit.IDNumber);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
        txtDoctor1->setText(visit.Doctor1.CompleteName);
    }
    // the visit's first doctor attends it
    txtDoctor2->setText(visit.Doctor1.CompleteName);
    txtDateAdmitted->setText(ui::formatDate(visit.AdmissionDate, kStamp));
    txtDateDischarged->setText(ui::formatDate(visit.DischargeDate, kStamp));
}
