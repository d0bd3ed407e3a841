/*
 * Loads patients, admissions, out-patient visits and rooms for the patient component, and
 * discharges admissions. clsPatientSearch keeps the connection it was given at InitConnection, and
 * the records reach it through m_c. Before any query, need turns a missing connection into a
 * Connect DbError. Loading an admission or a visit also loads its patient master by the hospital
 * number it read, and each Refresh reloads by the key loaded last. Doctor names are looked up with
 * one query per doctor.
 */
#include "components/PatientSearch.h"
#include "server/AgeText.h"
#include "components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace components {

// Every query here passes through this, so an unconnected component fails with a DbError instead
// of dereferencing null.
static db::Connection &need(db::Connection *c)
{
    if (!c)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The patient component has no connection."));
    return *c;
}

// A null date column gives an invalid QDateTime, which Age then treats as having no birth date.
static QDateTime dateOf(const db::Recordset &rs, const char *name)
{
    const db::Field f = rs[QLatin1String(name)];
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// Blank parts are skipped, so no separator is ever doubled: street "12 Main", a blank barangay,
// town "Town" and a blank province give "12 Main, Town".
QString PatientAddress::CompleteAddress() const
{
    QStringList parts;
    for (const QString &p : {HouseStreet, Barangay, Town, Province})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QStringLiteral(", "));
}

// Gives "Last, First Middle", leaving the middle name out when it is blank. A blank code returns
// "" without a query; an unknown doctor also returns "" and raises no error.
QString doctorCompleteName(db::Connection &c, const QString &code)
{
    if (code.trimmed().isEmpty())
        return {};
    db::Recordset rs = c.Query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
                               {code.trimmed()});
    if (rs.IsEOF())
        return {};
    QString name = rs["LastName"].text().trimmed() + QStringLiteral(", ") + rs["FirstName"].text().trimmed();
    if (!rs["MiddleName"].text().trimmed().isEmpty())
        name += u' ' + rs["MiddleName"].text().trimmed();
    return name;
}

// The room columns (RoomID, RoomClassID, RoomRate, StationID, Station, Accomodation) of a row.
static RoomInfo roomOf(const db::Recordset &rs)
{
    // A null rate becomes a default Money. The room class id fills both the room's class and the
    // accommodation pair's code.
    return RoomInfo{rs["RoomID"].text(), rs["RoomClassID"].text(),
                    rs["RoomRate"].isNull() ? db::Money() : rs["RoomRate"].toMoney(),
                    {rs["StationID"].text(), rs["Station"].text()},
                    {rs["RoomClassID"].text(), rs["Accomodation"].text()}};
}

static DoctorRef doctor(db::Connection &c, const QString &code)
{
    // The code is kept trimmed even when no doctor matches it, in which case the name is empty.
    return DoctorRef{code.trimmed(), doctorCompleteName(c, code)};
}

// ---- patient master

void PatientRecord::clear()
{
    // Resets every field to its default, keeping the connection link (passed to the constructor)
    // and the hospital number.
    const QString keep = HospitalNumber;
    *this = PatientRecord(m_c);
    HospitalNumber = keep;
}

// A hospital number that is not found returns false and leaves the loaded record untouched; only a
// found row clears the record first.
bool PatientRecord::LoadPatient(const QString &hospitalNumber)
{
    db::Recordset rs = need(*m_c).Query(QStringLiteral(
        "SELECT M.*, C.Company FROM PATIENT_DATA.tbMaster M "
        "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = M.AccountNum WHERE M.HospNum = ?"), {hospitalNumber.trimmed()});
    if (rs.IsEOF())
        return false;
    clear();
    HospitalNumber = rs["HospNum"].text();
    Lastname = rs["LastName"].text();
    FirstName = rs["FirstName"].text();
    MiddleName = rs["MiddleName"].text();
    Sex = rs["Sex"].text();
    BloodType = rs["BloodType"].text();
    BirthPlace = rs["BirthPlace"].text();
    BirthDate = dateOf(rs, "BirthDate");
    // "M" and "S" are spelled out; any other code is shown as it is. Nationality and religion
    // carry their code on both sides of the pair.
    CivilStatus = {rs["CivilStatusID"].text(), rs["CivilStatusID"].text() == QLatin1String("M") ? QStringLiteral("MARRIED")
                                               : rs["CivilStatusID"].text() == QLatin1String("S") ? QStringLiteral("SINGLE")
                                               : rs["CivilStatusID"].text()};
    Nationality = {rs["NationalityID"].text(), rs["NationalityID"].text()};
    Religion = {rs["ReligionID"].text(), rs["ReligionID"].text()};
    Address = {rs["HouseStreet"].text(), rs["Barangay"].text(), rs["Town"].text(), rs["Province"].text()};
    SpouseName = rs["SpouseName"].text();
    FatherName = rs["FatherName"].text();
    MotherName = rs["MotherName"].text();
    const QString account = rs["AccountNum"].text();
    // An account equal to the patient's own hospital number counts as no separate account, so the
    // code is left empty while the company name is still copied.
    Account = {account == HospitalNumber ? QString() : account, rs["Company"].text()};
    return true;
}

void PatientRecord::Refresh()
{
    // Before any load this does nothing. If the patient is no longer found, the old values stay,
    // because LoadPatient clears only on success.
    if (!HospitalNumber.isEmpty())
        LoadPatient(HospitalNumber);
}

// Age at the given moment, or today when that moment is invalid; with no birth date the result is
// empty.
QString PatientRecord::Age(const QDateTime &at) const
{
    if (!BirthDate.isValid())
        return {};
    return server::ageText(BirthDate.date(), at.isValid() ? at.date() : QDate::currentDate());
}

// ---- admission

// An admission number ending in "B" is an out-patient visit, kept in the out-patient tables;
// both kinds are read under the same column names, an out-patient visit without a room.
static QString visitOf(const QString &idNum)
{
    // Only the last character is tested, in either case: "12345B" and "12345b" both read the
    // out-patient tables. The NULL casts give an out-patient row every column the admission query
    // reads, and Doctor1 and Doctor3 stand as the two attending doctors.
    if (idNum.right(1).toUpper() == QLatin1String("B"))
        return QStringLiteral(
            "SELECT O.IDNum, O.HospNum, O.AdmDate, O.DcrDate, O.BillingDate, CAST(NULL AS VARCHAR(20)) AS RoomID, "
            "  CAST(NULL AS NUMERIC(12, 2)) AS RoomRate, CAST(NULL AS VARCHAR(10)) AS HowAdmittedID, O.AccountNum, "
            "  O.Doctor1 AS AttendingDr1, O.Doctor3 AS AttendingDr2, CAST(NULL AS VARCHAR(20)) AS AdmittingDr, "
            "  CAST(NULL AS VARCHAR(20)) AS ReferringDr, H.Diagnosis1 AS ADMDiagnosis, H.ChiefComplaint, "
            "  CAST(NULL AS VARCHAR(20)) AS AdmittingImpression, CAST(NULL AS VARCHAR(20)) AS FinalDiagnosis, "
            "  CAST(NULL AS VARCHAR(20)) AS Height, CAST(NULL AS VARCHAR(20)) AS Weight, CAST(NULL AS VARCHAR(20)) AS Procedures "
            "FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbOutpatientHistory H ON H.IDNum = O.IDNum "
            "WHERE O.IDNum = ?");
    return QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, P.RoomRate, P.HowAdmittedID, "
        "  P.AccountNum, P.AttendingDr1, P.AttendingDr2, P.AdmittingDr, P.ReferringDr, X.ADMDiagnosis, X.ChiefComplaint, "
        "  X.AdmittingImpression, X.FinalDiagnosis, X.Height, X.Weight, X.Procedures "
        "FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbPatientHistory X ON X.IDNum = P.IDNum "
        "WHERE P.IDNum = ?");
}

bool AdmissionRecord::Load(const QString &idNum)
{
    db::Connection &c = need(*m_c);
    const QString id = idNum.trimmed();
    // Wrapping the visit query as a derived table lets one set of joins serve both kinds; for an
    // out-patient visit the room, station and class joins all give nulls.
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT P.*, R.RoomClassID, R.StationID, S.Station, K.Accomodation, H.Description AS HowAdmitted, "
        "C.Company, P2.OkeyNICU, P2.OkeyLab, P2.OkeyXray, P2.OkeyUltra, P2.OkeyPH, P2.OkeyCS, P2.OkeyCT, P2.OkeyPT, "
        "P2.OkeyHS, P2.OkeyRTS, P2.OkeyAU, P2.OkeyNU, P2.OkeyMRI, P2.OkeyMammo "
        "FROM (") + visitOf(id) + QStringLiteral(") P "
        "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
        "LEFT JOIN BUILD_FILE.tbCoRoomClass K ON K.RoomClassID = R.RoomClassID "
        "LEFT JOIN PATIENT_DATA.tbHowAdmitted H ON H.HowAdmittedID = P.HowAdmittedID "
        "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum "
        "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum"), {id});
    // Not found: false, and the record keeps what it held.
    if (rs.IsEOF())
        return false;
    IDNumber = rs["IDNum"].text();
    HospitalNumber = rs["HospNum"].text();
    AdmissionDate = dateOf(rs, "AdmDate");
    DischargeDate = dateOf(rs, "DcrDate");
    BillingDate = dateOf(rs, "BillingDate");
    Room = roomOf(rs);
    HowAdmitted = {rs["HowAdmittedID"].text(), rs["HowAdmitted"].text()};
    AttendingDoctor1 = doctor(c, rs["AttendingDr1"].text());
    AttendingDoctor2 = doctor(c, rs["AttendingDr2"].text());
    AdmittingDoctor = doctor(c, rs["AdmittingDr"].text());
    ReferringDoctor = doctor(c, rs["ReferringDr"].text());
    History = {rs["ADMDiagnosis"].text(), rs["ChiefComplaint"].text(), rs["AdmittingImpression"].text(),
               rs["FinalDiagnosis"].text(), rs["Height"].text(), rs["Weight"].text(), rs["Procedures"].text()};
    const QString account = rs["AccountNum"].text();
    Account = {account == HospitalNumber ? QString() : account, rs["Company"].text()};
    // Each department code maps to a three-state flag, and several codes share one column (LAB and
    // LB, XRAY and XR, MRI with MI and MR, MAMMO and WC). A null column, or a missing tbPatient2
    // row, gives nullopt instead of false.
    m_okey.clear();
    const std::pair<const char *, const char *> flags[] = {
        {"NICU", "OkeyNICU"}, {"LAB", "OkeyLab"}, {"LB", "OkeyLab"}, {"XRAY", "OkeyXray"}, {"XR", "OkeyXray"},
        {"US", "OkeyUltra"}, {"PH", "OkeyPH"}, {"CS", "OkeyCS"}, {"CT", "OkeyCT"}, {"PT", "OkeyPT"}, {"HS", "OkeyHS"},
        {"RTS", "OkeyRTS"}, {"AU", "OkeyAU"}, {"NU", "OkeyNU"}, {"MRI", "OkeyMRI"}, {"MI", "OkeyMRI"}, {"MR", "OkeyMRI"},
        {"MAMMO", "OkeyMammo"}, {"WC", "OkeyMammo"}};
    for (const auto &[dept, column] : flags) {
        const db::Field f = rs[QLatin1String(column)];
        m_okey.insert(QLatin1String(dept), f.isNull() ? std::nullopt : std::optional<bool>(f.toBool()));
    }
    // The result is not checked, so Load returns true even when the patient master row is missing.
    Patient.LoadPatient(HospitalNumber);
    return true;
}

void AdmissionRecord::Refresh()
{
    if (!IDNumber.isEmpty())
        Load(IDNumber);
}

static QDateTime wholeSeconds(QDateTime t)
{
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

// Only the in-patient table is searched, so an out-patient visit number always gives false.
bool AdmissionRecord::DischargePatient(const QString &idNum, const QDateTime &dischargeDate, const QString &resultCode,
                                       const QString &dispositionCode, const QString &userId, const QString &room,
                                       const QString &doctorCode)
{
    db::Connection &c = need(*m_c);
    const QString id = idNum.trimmed();
    db::Recordset rs = c.Query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"), {id});
    // False when the admission is unknown, already discharged, or the date is invalid; nothing is
    // written.
    if (rs.IsEOF() || !dischargeDate.isValid())
        return false;
    const QDateTime at = wholeSeconds(dischargeDate);
    // A discharge earlier than the admission is refused; an equal second is allowed.
    if (at < wholeSeconds(dateOf(rs, "AdmDate")))
        return false;
    // DcrDate IS NULL again: another workstation may have discharged it meanwhile.
    return c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, DcrUserID = ?, "
                                    "DcrRoomID = ?, DcrDoctorID = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                     {at, resultCode.trimmed(), dispositionCode.trimmed(), userId.trimmed(), room.trimmed(),
                      doctorCode.trimmed(), id}) == 1;
}

// ---- out-patient visit

bool OutPatientRecord::OpenOutPatient(const QString &idNum, const QString &hospitalNumber)
{
    // An empty hospital number matches any patient; otherwise the visit must belong to that
    // patient.
    db::Connection &c = need(*m_c);
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT O.*, H.ChiefComplaint, H.Diagnosis1 FROM PATIENT_DATA.tbOutPatient O "
        "LEFT JOIN PATIENT_DATA.tbOutpatientHistory H ON H.IDNum = O.IDNum "
        "WHERE O.IDNum = ? AND (? = '' OR O.HospNum = ?)"),
        {idNum.trimmed(), hospitalNumber.trimmed(), hospitalNumber.trimmed()});
    if (rs.IsEOF())
        return false;
    IDNumber = rs["IDNum"].text();
    HospitalNumber = rs["HospNum"].text();
    AdmissionDate = dateOf(rs, "AdmDate");
    DischargeDate = dateOf(rs, "DcrDate");
    BillingDate = dateOf(rs, "BillingDate");
    Doctor1 = doctor(c, rs["Doctor1"].text());
    Doctor3 = doctor(c, rs["Doctor3"].text());
    OPDHistory.ChiefComplaint = rs["ChiefComplaint"].text();
    // The diagnosis text fills both sides of the pair.
    OPDHistory.Diagnosis1 = {rs["Diagnosis1"].text(), rs["Diagnosis1"].text()};
    Patient.LoadPatient(HospitalNumber);
    return true;
}

void OutPatientRecord::Refresh()
{
    // Reopens with both stored keys, so the visit must still belong to the same patient.
    if (!IDNumber.isEmpty())
        OpenOutPatient(IDNumber, HospitalNumber);
}

// ---- the component

bool clsPatientSearch::InitConnection(db::Connection &c, const QString &applicationServer)
{
    // The base class's result is not used; this always answers true.
    Component::InitConnection(c, applicationServer);
    m_c = &c;
    return true;
}

bool clsPatientSearch::ValidatePatient(const QString &hospitalNumber)
{
    // A blank number answers false without a query.
    return !hospitalNumber.trimmed().isEmpty() && PatientMaster.LoadPatient(hospitalNumber);
}

bool clsPatientSearch::ValidatePatient(QString &last, QString &first, QString &middle)
{
    // With first and middle both blank, the last-name text is taken as a hospital number.
    if (first.trimmed().isEmpty() && middle.trimmed().isEmpty())
        return ValidatePatient(last);
    // Names are compared trimmed and upper-cased, and a blank middle name matches any middle name.
    // When several patients match, the highest HospNum wins.
    db::Recordset rs = need(m_c).Query(QStringLiteral(
        "SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE UPPER(LastName) = ? AND UPPER(FirstName) = ? "
        "AND (? = '' OR UPPER(ISNULL(MiddleName, '')) = ?) ORDER BY HospNum DESC"),
        {last.trimmed().toUpper(), first.trimmed().toUpper(), middle.trimmed().toUpper(), middle.trimmed().toUpper()});
    if (rs.IsEOF() || !PatientMaster.LoadPatient(rs["HospNum"].text()))
        return false;
    // On success the caller's three boxes are overwritten with the stored spelling of the names.
    last = PatientMaster.Lastname;
    first = PatientMaster.FirstName;
    middle = PatientMaster.MiddleName;
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString &idNum)
{
    return !idNum.trimmed().isEmpty() && Admission.Load(idNum);
}

bool clsPatientSearch::ValidateRoom(const QString &roomText)
{
    QString room = roomText.trimmed().toUpper();
    // A blank room opens a picker of active rooms, where a null status counts as active. The
    // picker answers rows from 1, and below 1 means it was closed without a pick.
    if (room.isEmpty()) {
        // the picker of the ward's usable rooms
        db::Recordset rooms = need(m_c).Query(QStringLiteral(
            "SELECT R.RoomID AS Code, ISNULL(S.Station, '') AS Name FROM BUILD_FILE.tbCoRoom R "
            "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID WHERE ISNULL(R.Status, 1) = 1 ORDER BY R.RoomID"));
        if (rooms.isEmpty())
            return false;
        frmCodeSearch window;
        const int row = window.pickFrom(QStringLiteral("Rooms"), rooms);
        if (row < 1)
            return false;
        room = rooms.rows()[size_t(row - 1)][0].toString().toUpper();
    }
    // The room must match case-insensitively and still be active; Room changes only when it is
    // found.
    db::Recordset rs = need(m_c).Query(QStringLiteral(
        "SELECT R.RoomID, R.RoomClassID, R.RoomRate, R.StationID, S.Station, K.Accomodation FROM BUILD_FILE.tbCoRoom R "
        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
        "LEFT JOIN BUILD_FILE.tbCoRoomClass K ON K.RoomClassID = R.RoomClassID "
        "WHERE UPPER(R.RoomID) = ? AND ISNULL(R.Status, 1) = 1"), {room});
    if (rs.IsEOF())
        return false;
    Room = roomOf(rs);
    return true;
}

} // namespace components
