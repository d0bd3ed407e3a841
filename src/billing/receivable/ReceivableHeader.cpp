// The receivable window's patient header: an in-patient admission or a "B" visit, its room
// class, account, membership and admission type, read whole before any of it is shown.
#include "billing/HeaderBoxes.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/receivable/ReceivableData.h"
#include "billing/receivable/frmRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/AdmissionReads.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "foundation/state/Receivable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QLineEdit>

namespace {

// The one format passed to ui::formatDate for admission and discharge stamps, for both in-patients
// and visits.
const QString kStamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

QString fullName(const components::PatientRecord &p)
{
    // Only trailing spaces are cut, so leading spaces stay. An empty middle name leaves a trailing
    // space: "DELA CRUZ  ", "ANA", "" gives "DELA CRUZ, ANA ".
    auto right = [](const QString &s) {
        QString t = s;
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return right(p.Lastname) + QStringLiteral(", ") + right(p.FirstName) + u' ' + right(p.MiddleName);
}

QString textOf(const std::vector<std::pair<QLineEdit *, QString>> &boxes, const QLineEdit *box)
{
    // This is a linear search of the planned box texts. A box that is not in the list yields an
    // empty string, which is what txtId yields after a read that found nothing.
    for (const auto &[b, text] : boxes)
        if (b == box)
            return text;
    return {};
}

} // namespace

void frmRecievable::clearHeader()
{
    // Every box is blanked first, so a box the new read leaves out shows nothing instead of the
    // last patient's value. For example, a visit sets no blood type or diet.
    for (QLineEdit *box : {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtId, txtRoom, txtDateAdmitted,
                           txtDateDischarged, txtDoctor2, txtDoctor3, txtDoctor1, txtBloodType, txtAdiet})
        box->clear();
}

void frmRecievable::showHeader(const HeaderRead &h)
{
    clearHeader();
    for (const auto &[box, text] : h.boxes)
        box->setText(text);
    keepFirstName(txtPatient, h.firstName);
    // The patient and the two globals change only after the boxes are filled. readHeader has
    // already run every query, so a throw never leaves a half-shown header.
    m_patient = h.patient;
    gReceivableMembership = h.membership;
    gReceivableAdmType = h.admType;
}

frmRecievable::HeaderRead frmRecievable::readHeader(const QString &hospNum, const QString &idNum, const ReceivablePatient &seed) const
{
    // Nothing here touches a widget. Results collect in the HeaderRead and only showHeader puts
    // them on screen.
    HeaderRead h;
    h.patient = seed;
    // nothing of another patient's room or account survives into this one
    h.patient.roomClass.clear();
    h.patient.roomId.clear();
    h.patient.accountNumber.clear();
    // The trimmed ID decides the kind: one ending in "B" is read as an out-patient visit, and
    // anything else goes through the admission search.
    if (idNum.trimmed().endsWith(u'B'))
        readOutPatient(h, hospNum, idNum);
    else
        readInPatient(h, idNum);
    // The lookup uses the ID the read found, not the one passed in. When the lookup returns
    // nothing, membership and admission type keep their defaults.
    if (const auto m = ReadAdmTypeMembership(textOf(h.boxes, txtId).trimmed())) {
        h.membership = m->membership;
        h.admType = m->admType;
    }
    return h;
}

void frmRecievable::LoadReceivablePatient()
{
    try {
        // The seed is the patient already held, so only the header is refreshed. A failing query
        // shows the notice and leaves everything on screen as it was.
        showHeader(readHeader(gReceivableHospNum, gReceivableIdNum, m_patient));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

bool frmRecievable::TakePick(const ReceivablePick &pick)
{
    HeaderRead h;
    try {
        // The pick is read in full before anything changes. A failure or an empty result therefore
        // returns false with the globals, the header and the grids all untouched.
        h = readHeader(pick.hospNum, pick.idNum, pick.patient);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    // found stays false when the admission or the visit could not be opened. The nurse then sees
    // the picked name and ID with the notice.
    if (!h.found) {
        ui::MsgBox(QStringLiteral("No Records Found.\n") + NamedBaby(pick.patient.name, pick.idNum), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Notification"));
        return false;
    }
    // lines typed for another baby were priced for her: they never go on this one's slip
    if (textOf(h.boxes, txtId).trimmed() != txtId->text().trimmed())
        LayoutEntryGrid();
    gReceivableHospNum = pick.hospNum;
    gReceivableIdNum = pick.idNum;
    gReceivableCompany = pick.company;
    showHeader(h);
    // Save is enabled only while an admission ID is shown.
    Command1[0]->setEnabled(!txtId->text().trimmed().isEmpty());
    // the picked packages' left-out items belong to the grid they were picked into
    ::ResetPackageItems(*mshflexPackageItems);
    LoadPostedCharges();
    // m_menus may be empty. In that case the main window's menu items are left as they were.
    if (m_menus)
        for (const char *item : {"mnuLedger", "mnuRS", "mnuCrib"})
            m_menus(item, true);
    return true;
}

void frmRecievable::readInPatient(HeaderRead &h, const QString &idNum) const
{
    h.patient.patientType = QStringLiteral("I");
    components::clsPatientSearch &search = *gPatientSearch;
    // A failed validation returns with found false and no boxes, so TakePick reports that no
    // records were found.
    if (!search.ValidateAdmission(idNum))
        return;
    h.found = true;
    const components::AdmissionRecord &a = search.Admission;
    h.firstName = a.Patient.FirstName;
    h.boxes = {{txtPatient, fullName(a.Patient)},
               {txtSex, a.Patient.Sex},
               {txtStatus, a.Patient.CivilStatus.Description},
               {txtDob, ui::formatDate(a.Patient.BirthDate, QStringLiteral("mm/dd/yyyy"))},
               {txtDiagnosis, a.History.admittingdiagnosis},
               {txtAge, a.Age()},
               {txtPno, a.HospitalNumber},
               {txtId, a.IDNumber},
               {txtRoom, a.Room.RoomID},
               {txtDateAdmitted, ui::formatDate(a.AdmissionDate, kStamp)},
               {txtDateDischarged, ui::formatDate(a.DischargeDate, kStamp)},
               {txtDoctor2, a.AttendingDoctor1.CompleteName},
               {txtDoctor3, a.AttendingDoctor2.CompleteName},
               {txtDoctor1, a.AdmittingDoctor.CompleteName}};
    h.patient.roomClass = a.Room.RoomClassID;
    h.patient.roomId = a.Room.RoomID;
    // The account falls back to the trimmed hospital number when the admission has no account
    // number. It is kept only if the patient master loads; otherwise accountNumber stays cleared.
    const QString account = a.Account.AccountNumber.trimmed().isEmpty() ? a.HospitalNumber.trimmed() : a.Account.AccountNumber.trimmed();
    if (search.PatientMaster.LoadPatient(a.HospitalNumber)) {
        h.patient.accountNumber = account;
        h.boxes.emplace_back(txtBloodType, search.PatientMaster.BloodType);
    }
    // The diet is read even when the patient master fails to load.
    h.boxes.emplace_back(txtAdiet, ReadAdmissionDiet(a.IDNumber));
}

void frmRecievable::readOutPatient(HeaderRead &h, const QString &hospNum, const QString &idNum) const
{
    h.patient.patientType = QStringLiteral("O");
    components::OutPatientRecord &visit = *gPatientSearch->PatientClass.clsOutPatient;
    QString visitId = idNum, visitHospNum = hospNum;
    if (!visit.OpenOutPatient(visitId, visitHospNum))
        return;
    h.found = true;
    // A visit always gets room class "A" and room "OPD" for pricing, while the room box shows
    // "ER/OPD".
    h.patient.roomClass = QStringLiteral("A");
    h.patient.roomId = QStringLiteral("OPD");
    // If the patient master does not load, found is still true but the name, sex, age and ID boxes
    // stay empty. Only the doctor and date boxes below are filled.
    if (visit.Patient.LoadPatient(visitHospNum)) {
        const components::PatientRecord &p = visit.Patient;
        h.firstName = p.FirstName;
        h.boxes = {{txtPatient, fullName(p)},
                   {txtSex, p.Sex},
                   {txtStatus, p.CivilStatus.Description},
                   {txtDob, ui::formatDate(p.BirthDate, QStringLiteral("mm/dd/yyyy"))},
                   {txtAge, p.Age()},
                   {txtPno, p.HospitalNumber},
                   {txtRoom, QStringLiteral("ER/OPD")},
                   {txtId, visit.IDNumber},
                   {txtDoctor3, visit.Doctor3.CompleteName},
                   {txtDoctor1, visit.Doctor1.CompleteName}};
        h.patient.accountNumber = p.Account.AccountNumber.trimmed().isEmpty() ? p.HospitalNumber.trimmed() : p.Account.AccountNumber.trimmed();
    }
    // the visit's first doctor attends it
    h.boxes.emplace_back(txtDoctor2, visit.Doctor1.CompleteName);
    h.boxes.emplace_back(txtDateAdmitted, ui::formatDate(visit.AdmissionDate, kStamp));
    h.boxes.emplace_back(txtDateDischarged, ui::formatDate(visit.DischargeDate, kStamp));
}
