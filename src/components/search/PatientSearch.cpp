/*
 * Reads patient masters, admissions, out-patient visits and rooms into the records the search
 * component exposes. Every record holds the address of the component's single connection pointer,
 * so InitConnection must run before any read; until then need() throws. An admission is read in
 * one statement that joins its visit, history, codes, doctors, flags and patient master. The
 * patient columns come from the same masterColumns list that LoadPatient uses, and
 * PatientRecord::fill reads them back by prefix. Admission numbers ending in "B" are read from the
 * out-patient tables under the in-patient column names.
 */
#include "components/search/PatientSearch.h"
#include "platform/db/AdmissionLock.h"
#include "platform/rules/AgeText.h"
#include "components/search/RoomPicker.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QHash>

namespace components {

// Throws a Connect DbError when the pointer is null. Every read below goes through it.
static db::Connection &need(db::Connection *c)
{
    if (!c)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The patient component has no connection."));
    return *c;
}

// A Null column becomes an invalid QDateTime, which the records use for "no date".
static QDateTime dateOf(const db::Recordset &rs, const QString &name)
{
    const db::Field f = rs[name];
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// Blank parts are skipped and the rest trimmed: ("", " B", "T", "") gives "B, T".
QString PatientAddress::CompleteAddress() const
{
    QStringList parts;
    for (const QString &p : {HouseStreet, Barangay, Town, Province})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(QStringLiteral(", "));
}

// "LAST, FIRST MIDDLE" of a doctor's name columns, the middle name only when there is one.
static QString completeName(const QString &last, const QString &first, const QString &middle)
{
    QString name = last.trimmed() + QStringLiteral(", ") + first.trimmed();
    if (!middle.trimmed().isEmpty())
        name += u' ' + middle.trimmed();
    return name;
}

// A blank code skips the query, and an unknown code yields an empty name, so callers cannot tell
// these two cases apart.
QString doctorCompleteName(db::Connection &c, const QString &code)
{
    if (code.trimmed().isEmpty())
        return {};
    db::Recordset rs = c.Query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
                               {code.trimmed()});
    if (rs.IsEOF())
        return {};
    return completeName(rs["LastName"].text(), rs["FirstName"].text(), rs["MiddleName"].text());
}

// The room columns (RoomID, RoomClassID, RoomRate, StationID, Station, Accomodation) of a row.
static RoomInfo roomOf(const db::Recordset &rs)
{
    // A Null RoomRate becomes a default Money. The accommodation is coded by RoomClassID. An
    // out-patient row's Null room columns give empty texts.
    return RoomInfo{rs["RoomID"].text(), rs["RoomClassID"].text(),
                    rs["RoomRate"].isNull() ? db::Money() : rs["RoomRate"].toMoney(),
                    {rs["StationID"].text(), rs["Station"].text()},
                    {rs["RoomClassID"].text(), rs["Accomodation"].text()}};
}

// Costs one query per doctor whose code is not blank; the admission read joins its doctors
// instead.
static DoctorRef doctor(db::Connection &c, const QString &code)
{
    return DoctorRef{code.trimmed(), doctorCompleteName(c, code)};
}

// ---- patient master

void PatientRecord::clear()
{
    // Resets every field to a fresh record on the same connection pointer, keeping only the
    // hospital number.
    const QString keep = HospitalNumber;
    *this = PatientRecord(m_c);
    HospitalNumber = keep;
}

// The master's columns and its account's company, each named `prefix` + its column, from
// tbMaster M and tbCoCompany MC: read alone or with the admission, filled by fill().
static QString masterColumns(const QString &prefix)
{
    // With prefix "M_" each entry reads like "M.HospNum AS M_HospNum" and ends with "MC.Company AS
    // M_Company". The statement must therefore alias the master M and the company MC.
    static const char *const columns[] = {"HospNum",     "LastName",      "FirstName",     "MiddleName", "Sex",
                                          "BloodType",   "BirthPlace",    "BirthDate",     "CivilStatusID",
                                          "NationalityID", "ReligionID", "HouseStreet",   "Barangay",   "Town",
                                          "Province",    "SpouseName",    "FatherName",    "MotherName", "AccountNum"};
    QStringList list;
    for (const char *column : columns)
        list << QStringLiteral("M.%1 AS %2%1").arg(QLatin1String(column), prefix);
    list << QStringLiteral("MC.Company AS %1Company").arg(prefix);
    return list.join(QStringLiteral(", "));
}

bool PatientRecord::LoadPatient(const QString &hospitalNumber)
{
    // The company is a LEFT JOIN, so a patient without a known account is still found, with a Null
    // Company.
    db::Recordset rs = need(*m_c).Query(QStringLiteral("SELECT ") + masterColumns(QString()) + QStringLiteral(
        " FROM PATIENT_DATA.tbMaster M "
        "LEFT JOIN BUILD_FILE.tbCoCompany MC ON MC.AccountNum = M.AccountNum WHERE M.HospNum = ?"), {hospitalNumber.trimmed()});
    if (rs.IsEOF())
        return false;
    fill(rs, QString());
    return true;
}

void PatientRecord::fill(const db::Recordset &rs, const QString &prefix)
{
    // Every column is looked up as `prefix` + name, matching how masterColumns named it.
    const auto text = [&](const char *column) { return rs[prefix + QLatin1String(column)].text(); };
    // Clearing first ensures that no field of the previous patient survives a row with fewer
    // values.
    clear();
    HospitalNumber = text("HospNum");
    Lastname = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    Sex = text("Sex");
    BloodType = text("BloodType");
    BirthPlace = text("BirthPlace");
    BirthDate = dateOf(rs, prefix + QLatin1String("BirthDate"));
    const QString civil = text("CivilStatusID");
    // "M" and "S" get words. Any other code, blank included, is its own description.
    CivilStatus = {civil, civil == QLatin1String("M") ? QStringLiteral("MARRIED")
                          : civil == QLatin1String("S") ? QStringLiteral("SINGLE")
                                                        : civil};
    // Nationality and religion carry the stored code as their description as well; no lookup table
    // is read.
    Nationality = {text("NationalityID"), text("NationalityID")};
    Religion = {text("ReligionID"), text("ReligionID")};
    Address = {text("HouseStreet"), text("Barangay"), text("Town"), text("Province")};
    SpouseName = text("SpouseName");
    FatherName = text("FatherName");
    MotherName = text("MotherName");
    const QString account = text("AccountNum");
    // An account number equal to the patient's own hospital number counts as no company account.
    // For example, HospNum 123 with AccountNum 123 gives an empty AccountNumber.
    Account = {account == HospitalNumber ? QString() : account, text("Company")};
}

void PatientRecord::Refresh()
{
    // A record that never loaded has no number and is not re-read. A patient who has vanished
    // leaves the fields as they were.
    if (!HospitalNumber.isEmpty())
        LoadPatient(HospitalNumber);
}

QString PatientRecord::Age(const QDateTime &at) const
{
    // Without a birth date there is no age. An invalid `at` means today, so a discharged admission
    // measures to its discharge date.
    if (!BirthDate.isValid())
        return {};
    return rules::ageText(BirthDate.date(), at.isValid() ? at.date() : QDate::currentDate());
}

// ---- admission

// An admission number ending in "B" is an out-patient visit, kept in the out-patient tables;
// both kinds are read under the same column names, an out-patient visit without a room.
static bool outPatientNumber(const QString &idNum)
{
    // Only the last character counts, in either case: "1234b" is an out-patient number. An empty
    // number yields an empty right(1), so it is not one.
    return idNum.right(1).toUpper() == QLatin1String("B");
}

static QString visitOf(const QString &idNum)
{
    // The casts give the room, admitting and history columns the in-patient names and types as
    // Nulls. Doctor1 and Doctor3 become the attending doctors, and Diagnosis1 becomes the
    // admitting diagnosis.
    if (outPatientNumber(idNum))
        return QStringLiteral(
            "SELECT O.IDNum, O.HospNum, O.AdmDate, O.DcrDate, O.BillingDate, CAST(NULL AS VARCHAR(20)) AS RoomID, "
            "  CAST(NULL AS NUMERIC(12, 2)) AS RoomRate, CAST(NULL AS VARCHAR(10)) AS HowAdmittedID, O.AccountNum, "
            "  CAST(NULL AS VARCHAR(20)) AS AccountNumII, O.Doctor1 AS AttendingDr1, O.Doctor3 AS AttendingDr2, CAST(NULL AS VARCHAR(20)) AS AdmittingDr, "
            "  CAST(NULL AS VARCHAR(20)) AS ReferringDr, H.Diagnosis1 AS ADMDiagnosis, H.ChiefComplaint, "
            "  CAST(NULL AS VARCHAR(20)) AS AdmittingImpression, CAST(NULL AS VARCHAR(20)) AS FinalDiagnosis, "
            "  CAST(NULL AS VARCHAR(20)) AS Height, CAST(NULL AS VARCHAR(20)) AS Weight, CAST(NULL AS VARCHAR(20)) AS Procedures, "
            "  H.Precautions "
            "FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbOutpatientHistory H ON H.IDNum = O.IDNum "
            "WHERE O.IDNum = ?");
    return QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, P.RoomRate, P.HowAdmittedID, "
        "  P.AccountNum, P.AccountNumII, P.AttendingDr1, P.AttendingDr2, P.AdmittingDr, P.ReferringDr, X.ADMDiagnosis, X.ChiefComplaint, "
        "  X.AdmittingImpression, X.FinalDiagnosis, X.Height, X.Weight, X.Procedures, X.Precautions "
        "FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbPatientHistory X ON X.IDNum = P.IDNum "
        "WHERE P.IDNum = ?");
}

// The doctors an admission names, each read with it under its own alias.
static const std::pair<const char *, const char *> kAdmissionDoctors[] = {
    {"AttendingDr1", "DA1"}, {"AttendingDr2", "DA2"}, {"AdmittingDr", "DAD"}, {"ReferringDr", "DRF"}};

// A blank code, or a code with no doctor row (the LEFT JOIN leaves Last Null), gives a blank name
// but keeps the code.
static DoctorRef joinedDoctor(const db::Recordset &rs, const char *column, const char *alias)
{
    const QString code = rs[QLatin1String(column)].text().trimmed();
    const QString a = QLatin1String(alias);
    if (code.isEmpty() || rs[a + QLatin1String("Last")].isNull())
        return DoctorRef{code, QString()};
    return DoctorRef{code, completeName(rs[a + QLatin1String("Last")].text(), rs[a + QLatin1String("First")].text(),
                                        rs[a + QLatin1String("Middle")].text())};
}

bool AdmissionRecord::Load(const QString &idNum)
{
    db::Connection &c = need(*m_c);
    const QString id = idNum.trimmed();
    // One statement for the whole admission: its rows, the codes they name, its doctors and
    // its patient, so the chart's header reads none of them again.
    QString doctorColumns, doctorJoins;
    // For alias DA1 this adds "DA1.LastName AS DA1Last, ..." and "LEFT JOIN ... DA1 ON
    // DA1.DoctorID = TRIM(P.AttendingDr1)". These column names are the ones joinedDoctor reads
    // back.
    for (const auto &[column, alias] : kAdmissionDoctors) {
        doctorColumns += QStringLiteral(", %1.LastName AS %1Last, %1.FirstName AS %1First, %1.MiddleName AS %1Middle")
                             .arg(QLatin1String(alias));
        doctorJoins += QStringLiteral(" LEFT JOIN BUILD_FILE.tbCoDoctor %1 ON %1.DoctorID = TRIM(P.%2)")
                           .arg(QLatin1String(alias), QLatin1String(column));
    }
    // The visit subquery is aliased P, so the same joins serve both kinds of visit. An
    // out-patient's Null RoomID leaves the room, station and class columns Null, and its missing
    // flags row leaves the P2 columns Null. The id fills the only placeholder, which sits inside
    // the subquery.
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT P.*, R.RoomClassID, R.StationID, S.Station, K.Accomodation, H.Description AS HowAdmitted, "
        "C.Company, C.Class AS CompanyClass, C2.Company AS CompanyII, "
        "P2.IDNum AS FlagsIDNum, P2.OkeyNICU, P2.OkeyLab, P2.OkeyXray, P2.OkeyUltra, P2.OkeyPH, P2.OkeyCS, P2.OkeyCT, P2.OkeyPT, "
        "P2.OkeyHS, P2.OkeyRTS, P2.OkeyAU, P2.OkeyNU, P2.OkeyMRI, P2.OkeyMammo, "
        "D.Diet, P2.PHICMembership, P2.AdmissionTypeID, P2.transplantID, P2.dialysisID, P2.VIP, "
        "E.Description AS ExecutivePackage, G.Package AS AdmissionPackage, GETDATE() AS ReadAt, ")
        + masterColumns(QStringLiteral("M_")) + doctorColumns + QStringLiteral(" FROM (") + visitOf(id) + QStringLiteral(") P "
        "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
        "LEFT JOIN BUILD_FILE.tbCoRoomClass K ON K.RoomClassID = R.RoomClassID "
        "LEFT JOIN PATIENT_DATA.tbHowAdmitted H ON H.HowAdmittedID = P.HowAdmittedID "
        "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum "
        "LEFT JOIN BUILD_FILE.tbCoCompany C2 ON C2.AccountNum = P.AccountNumII "
        "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum "
        "LEFT JOIN BUILD_FILE.tbCoDiet D ON D.DietID = P2.DietID "
        "LEFT JOIN BUILD_FILE.tbExecPackageCode E ON E.PackageID = P2.PackageID "
        "LEFT JOIN BUILD_FILE.tbCoAdmPackage G ON G.PackageID = P2.PackageID "
        "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
        "LEFT JOIN BUILD_FILE.tbCoCompany MC ON MC.AccountNum = M.AccountNum")
        + doctorJoins, {id});
    // Nothing is assigned before this check, so a missing admission leaves the record unchanged.
    if (rs.IsEOF())
        return false;
    IDNumber = rs["IDNum"].text();
    HospitalNumber = rs["HospNum"].text();
    AdmissionDate = dateOf(rs, QStringLiteral("AdmDate"));
    DischargeDate = dateOf(rs, QStringLiteral("DcrDate"));
    BillingDate = dateOf(rs, QStringLiteral("BillingDate"));
    // GETDATE() stamps the read with the server's clock, not the workstation's.
    ReadAt = dateOf(rs, QStringLiteral("ReadAt"));
    Room = roomOf(rs);
    HowAdmitted = {rs["HowAdmittedID"].text(), rs["HowAdmitted"].text()};
    // The pointers must stay in the same order as kAdmissionDoctors, since both are walked by the
    // same index.
    DoctorRef *doctors[] = {&AttendingDoctor1, &AttendingDoctor2, &AdmittingDoctor, &ReferringDoctor};
    for (size_t i = 0; i < std::size(kAdmissionDoctors); ++i)
        *doctors[i] = joinedDoctor(rs, kAdmissionDoctors[i].first, kAdmissionDoctors[i].second);
    History = {rs["ADMDiagnosis"].text(), rs["ChiefComplaint"].text(), rs["AdmittingImpression"].text(),
               rs["FinalDiagnosis"].text(), rs["Height"].text(), rs["Weight"].text(), rs["Procedures"].text(),
               rs["Precautions"].text()};
    const QString account = rs["AccountNum"].text();
    Account = {account == HospitalNumber ? QString() : account, rs["Company"].text()};
    // Clearing prevents a department flag of the previous admission from lingering.
    m_okey.clear();
    // Several names share one column: "LAB" and "LB" both read OkeyLab, and "MRI", "MI" and "MR"
    // all read OkeyMRI. OkeyState upper-cases its argument, so "Mammo" finds "MAMMO".
    const std::pair<const char *, const char *> flags[] = {
        {"NICU", "OkeyNICU"}, {"LAB", "OkeyLab"}, {"LB", "OkeyLab"}, {"XRAY", "OkeyXray"}, {"XR", "OkeyXray"},
        {"US", "OkeyUltra"}, {"PH", "OkeyPH"}, {"CS", "OkeyCS"}, {"CT", "OkeyCT"}, {"PT", "OkeyPT"}, {"HS", "OkeyHS"},
        {"RTS", "OkeyRTS"}, {"AU", "OkeyAU"}, {"NU", "OkeyNU"}, {"MRI", "OkeyMRI"}, {"MI", "OkeyMRI"}, {"MR", "OkeyMRI"},
        {"MAMMO", "OkeyMammo"}, {"WC", "OkeyMammo"}};
    for (const auto &[dept, column] : flags) {
        const db::Field f = rs[QLatin1String(column)];
        // A Null flag is stored as no value, so OkeyState can tell unknown apart from false; Okey
        // treats both as false.
        m_okey.insert(QLatin1String(dept), f.isNull() ? std::nullopt : std::optional<bool>(f.toBool()));
    }
    // A fresh AdmissionDetails drops every value of the previous admission before the new ones are
    // set.
    Details = AdmissionDetails{};
    Details.AccountNum = account;
    Details.AccountNumII = rs["AccountNumII"].text();
    Details.CompanyII = rs["CompanyII"].text();
    Details.CompanyClass = rs["CompanyClass"].text();
    // The flags row exists when its joined IDNum is not Null; every other column can be Null
    // within an existing row.
    Details.FlagsRow = !rs["FlagsIDNum"].isNull();
    Details.Diet = rs["Diet"].text();
    if (!rs["PHICMembership"].isNull())
        Details.PhicMembership = rs["PHICMembership"].text();
    Details.AdmissionType = rs["AdmissionTypeID"].text();
    // Null transplant and dialysis ids become "0", as do the ids of an admission without a flags
    // row.
    Details.TransplantID = rs["transplantID"].isNull() ? QStringLiteral("0") : rs["transplantID"].text();
    Details.DialysisID = rs["dialysisID"].isNull() ? QStringLiteral("0") : rs["dialysisID"].text();
    // A Null VIP counts as false.
    Details.VIP = !rs["VIP"].isNull() && rs["VIP"].toBool();
    Details.ExecutivePackage = rs["ExecutivePackage"].text();
    Details.AdmissionPackage = rs["AdmissionPackage"].text();
    // the patient row is there by its key; without it nothing of another patient may stay
    if (rs["M_HospNum"].isNull())
        Patient = PatientRecord(m_c);
    else
        Patient.fill(rs, QStringLiteral("M_"));
    return true;
}

bool AdmissionRecord::IsOutPatientVisit() const
{
    return outPatientNumber(IDNumber);
}

void AdmissionRecord::Refresh()
{
    if (!IDNumber.isEmpty())
        Load(IDNumber);
}

// Drops the milliseconds: 10:15:30.750 becomes 10:15:30.
static QDateTime wholeSeconds(QDateTime t)
{
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

bool AdmissionRecord::DischargePatient(const db::AdmissionLock &lock, const QDateTime &dischargeDate, const QString &resultCode,
                                       const QString &dispositionCode, const QString &userId, const QString &doctorCode)
{
    db::Connection &c = need(*m_c);
    const QString id = lock.idNum();
    // Only an in-patient row that is not yet discharged qualifies. Out-patient numbers and
    // discharged admissions answer false here.
    db::Recordset rs = c.Query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"), {id});
    if (rs.IsEOF() || !dischargeDate.isValid())
        return false;
    const QDateTime at = wholeSeconds(dischargeDate);
    // The comparison is in whole seconds, so a discharge at 08:00:00.400 against an admission at
    // 08:00:00.900 passes.
    if (at < wholeSeconds(dateOf(rs, QStringLiteral("AdmDate"))))
        return false;
    // The UPDATE repeats "DcrDate IS NULL", so a discharge written between the read and this
    // statement changes no row and answers false.
    return c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, DcrUserID = ?, "
                                    "DcrRoomID = ?, DcrDoctorID = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                     {at, resultCode.trimmed(), dispositionCode.trimmed(), userId.trimmed(), lock.room(),
                      doctorCode.trimmed(), id}) == 1;
}

// ---- out-patient visit

bool OutPatientRecord::OpenOutPatient(const QString &idNum, const QString &hospitalNumber)
{
    db::Connection &c = need(*m_c);
    // An empty `hospitalNumber` matches any patient; otherwise the visit must belong to that
    // patient. The trimmed value fills both of its placeholders.
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT O.*, H.ChiefComplaint, H.Diagnosis1 FROM PATIENT_DATA.tbOutPatient O "
        "LEFT JOIN PATIENT_DATA.tbOutpatientHistory H ON H.IDNum = O.IDNum "
        "WHERE O.IDNum = ? AND (? = '' OR O.HospNum = ?)"),
        {idNum.trimmed(), hospitalNumber.trimmed(), hospitalNumber.trimmed()});
    if (rs.IsEOF())
        return false;
    IDNumber = rs["IDNum"].text();
    HospitalNumber = rs["HospNum"].text();
    AdmissionDate = dateOf(rs, QStringLiteral("AdmDate"));
    DischargeDate = dateOf(rs, QStringLiteral("DcrDate"));
    BillingDate = dateOf(rs, QStringLiteral("BillingDate"));
    Doctor1 = doctor(c, rs["Doctor1"].text());
    Doctor3 = doctor(c, rs["Doctor3"].text());
    OPDHistory.ChiefComplaint = rs["ChiefComplaint"].text();
    // The diagnosis code doubles as its description; no lookup table is read.
    OPDHistory.Diagnosis1 = {rs["Diagnosis1"].text(), rs["Diagnosis1"].text()};
    // The patient is read from the visit's hospital number, after every visit field has been set.
    Patient.LoadPatient(HospitalNumber);
    return true;
}

void OutPatientRecord::Refresh()
{
    // Passing the stored hospital number makes the re-read demand the same patient.
    if (!IDNumber.isEmpty())
        OpenOutPatient(IDNumber, HospitalNumber);
}

// ---- the component

bool clsPatientSearch::InitConnection(db::Connection &c, const QString &applicationServer)
{
    // The records already hold &m_c, so setting it here connects all of them at once.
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
    // With first and middle both blank, the first argument is taken as a hospital number.
    if (first.trimmed().isEmpty() && middle.trimmed().isEmpty())
        return ValidatePatient(last);
    // A blank middle name matches any middle name. When several patients share the name, ORDER BY
    // HospNum DESC makes the highest hospital number the one loaded. A given middle name does not
    // match a Null one, because ISNULL turns that into ''.
    db::Recordset rs = need(m_c).Query(QStringLiteral(
        "SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE UPPER(LastName) = ? AND UPPER(FirstName) = ? "
        "AND (? = '' OR UPPER(ISNULL(MiddleName, '')) = ?) ORDER BY HospNum DESC"),
        {last.trimmed().toUpper(), first.trimmed().toUpper(), middle.trimmed().toUpper(), middle.trimmed().toUpper()});
    if (rs.IsEOF() || !PatientMaster.LoadPatient(rs["HospNum"].text()))
        return false;
    // The caller's arguments take the stored spelling, for example "doe" becoming "DOE".
    last = PatientMaster.Lastname;
    first = PatientMaster.FirstName;
    middle = PatientMaster.MiddleName;
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString &idNum)
{
    // A blank number answers false without a query.
    return !idNum.trimmed().isEmpty() && Admission.Load(idNum);
}

bool clsPatientSearch::ValidateRoom(const QString &roomText)
{
    QString room = roomText.trimmed().toUpper();
    if (room.isEmpty()) {
        // An empty text opens the room picker, and a cancelled pick answers false.
        room = pickRoom(need(m_c));
        if (room.isEmpty())
            return false;
    }
    // A Null Status counts as usable, so only rooms with another status are refused.
    db::Recordset rs = need(m_c).Query(QStringLiteral(
        "SELECT R.RoomID, R.RoomClassID, R.RoomRate, R.StationID, S.Station, K.Accomodation FROM BUILD_FILE.tbCoRoom R "
        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
        "LEFT JOIN BUILD_FILE.tbCoRoomClass K ON K.RoomClassID = R.RoomClassID "
        "WHERE UPPER(R.RoomID) = ? AND ISNULL(R.Status, 1) = 1"), {room});
    if (rs.IsEOF())
        return false;
    // Room changes only when a usable room is found.
    Room = roomOf(rs);
    return true;
}

} // namespace components
