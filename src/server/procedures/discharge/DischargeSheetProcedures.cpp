/*
 * Serves the discharge instructions and medication sheet and the home care plan of an admission to
 * the workstation's procedure calls. The readers return rows built from the chart's tables. The
 * two writers run under an admission lock and use the lock's IDNum rather than their first
 * argument. Each writer first checks, through requireAsShown, the row the window says it read
 * against the stored one, and writes nothing when they differ. A sheet save inserts when the
 * admission has no sheet and otherwise updates it. A plan save updates in place and inserts only
 * when no row was touched.
 */
#include "server/procedures/discharge/DischargeSheetProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/ShownRow.h"
#include "platform/rules/AgeText.h"
#include "server/Rows.h"

#include <QLocale>

namespace server {

namespace {


db::Recordset getSheet(db::Connection &c, const QVariantList &a)
{
    // Every join except the master is a LEFT JOIN, so an admission with no attending doctor,
    // history or sheet still yields a row, with those columns Null. Civil status 'S' and 'M' are
    // spelled out, and any other code passes through unchanged.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT CASE m.CivilStatusID WHEN 'S' THEN 'SINGLE' WHEN 'M' THEN 'MARRIED' ELSE m.CivilStatusID END "
                       "AS CivilStatus, m.Sex, m.BirthDate, p.DcrDate, "
                       "TRIM(d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.MiddleName, '')) AS physician, "
                       "h.FinalDiagnosis, s.Instructions, s.Medications, s.CheckUpTo, s.CheckUpInOn, s.Diet, s.TransNum "
                       "FROM PATIENT_DATA.tbPatient p JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
                       "LEFT JOIN PATIENT_DATA.tbPatientHistory h ON h.IDNum = p.IDNum "
                       "LEFT JOIN STATION.tbNurseDischargeSheet s ON s.IDNum = p.IDNum WHERE p.IDNum = ?"),
        {trimmedArg(a, 0)});
    // An unknown admission returns no row, under the query's own column names.
    if (rs.IsEOF())
        return db::Recordset(rs.fieldNames(), {});
    // Age is measured at the discharge date, or at the server's current date while DcrDate is
    // still Null, so an admitted patient's age is as of today.
    const QDate at = rs["DcrDate"].isNull() ? c.Query(QStringLiteral("SELECT GETDATE()"))[0].toDate() : rs["DcrDate"].toDate();
    // The result drops BirthDate and DcrDate and puts the computed Age in their place. Every other
    // value is passed on as read.
    return db::Recordset({QStringLiteral("CivilStatus"), QStringLiteral("Sex"), QStringLiteral("Age"), QStringLiteral("physician"),
                          QStringLiteral("FinalDiagnosis"), QStringLiteral("Instructions"), QStringLiteral("Medications"),
                          QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn"), QStringLiteral("Diet"), QStringLiteral("TransNum")},
                         {{rs["CivilStatus"].value(), rs["Sex"].value(), rules::ageText(rs["BirthDate"].toDate(), at), rs["physician"].value(),
                           rs["FinalDiagnosis"].value(), rs["Instructions"].value(), rs["Medications"].value(), rs["CheckUpTo"].value(),
                           rs["CheckUpInOn"].value(), rs["Diet"].value(), rs["TransNum"].value()}});
}

// The follow-up: free text from the older sheet, a date value from the newer one, kept as the
// workstation shows a date.
QString followUpArg(const QVariantList &a, int i)
{
    const QVariant v = a.value(i);
    // Both QDate and QDateTime are formatted with the C locale as MM/dd/yyyy, so the stored text
    // does not depend on the server's locale. Anything else, text included, is stored as its
    // toString(). A missing argument becomes empty text.
    const int type = v.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return QLocale::c().toString(v.toDate(), QStringLiteral("MM/dd/yyyy"));
    return v.toString();
}

// What a window showed of the admission's plan or sheet, as its save's last value holds it:
// the shown columns' values, or nothing when it showed none (so none may be stored now).
db::ShownRows shownOfAdmission(const db::AdmissionLock &lock, const QString &what, const QString &table, const QStringList &columns,
                               const QStringList &labels, const QVariant &shown)
{
    db::ShownRows rows;
    // The lock's baby() is appended as it stands to the label that a refusal names.
    rows.what = what + lock.baby();
    rows.table = table;
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}};
    rows.columns = columns;
    rows.labels = labels;
    const QVariantList values = shown.toList();
    // Only the first columns.size() values of the shown list are kept, so extra trailing values
    // are ignored. An empty or non-list value leaves rows empty, which means the window showed
    // nothing.
    if (!values.isEmpty())
        rows.rows << values.mid(0, int(columns.size()));
    return rows;
}

db::ShownRows shownSheet(const db::AdmissionLock &lock, const QVariant &shown, bool withDiet)
{
    QStringList columns{QStringLiteral("Instructions"), QStringLiteral("Medications"), QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn")};
    QStringList labels{QStringLiteral("instructions"), QStringLiteral("medications"), QStringLiteral("check-up with"), QStringLiteral("check-up on")};
    // The diet is compared only when this save supplies one, matching the update below, which
    // leaves the diet alone otherwise.
    if (withDiet) {
        columns << QStringLiteral("Diet");
        labels << QStringLiteral("diet");
    }
    db::ShownRows rows = shownOfAdmission(lock, QStringLiteral("The discharge sheet of "), QStringLiteral("STATION.tbNurseDischargeSheet"),
                                          columns, labels, shown);
    rows.byColumn = QStringLiteral("UpdatedBy");
    rows.atColumn = QStringLiteral("UpdateDate");
    return rows;
}

db::Recordset updateSheet(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString &idNum = lock.idNum();
    const QString onIn = followUpArg(a, 6);
    // Nine arguments, or a Null tenth, mean the diet is not to be touched.
    const bool withDiet = a.size() > 9 && !a.value(9).isNull();
    const bool changed = a.value(7).toBool();
    // another station's sheet, saved or removed since the window read it, is never written over
    db::requireAsShown(c, shownSheet(lock, a.value(10), withDiet));
    // Read after the check so the insert-or-update choice reflects the row as it stands now.
    const db::Recordset sheet = c.Query(QStringLiteral("SELECT TransNum FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {idNum});
    if (sheet.IsEOF()) {
        // A first save always inserts, whatever `changed` says. The encoder (argument 3) is
        // recorded here, and the updater (argument 4) only on later updates.
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (IDNum, Instructions, Medications, CheckUpTo, CheckUpInOn, "
                                 "Diet, EncodedBy, EncodeDate) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                  {idNum, a.value(1).toString(), a.value(2).toString(), a.value(5).toString(), onIn,
                   withDiet ? a.value(9).toString() : QVariant(), trimmedArg(a, 3)});
    } else if (changed || withDiet) {
        // With the flag bound 0, the CASE keeps the stored Diet, so a save without a diet rewrites
        // only the texts. When `changed` is false but a diet is given, the texts are still
        // rewritten with the values sent.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Instructions = ?, Medications = ?, CheckUpTo = ?, "
                                 "CheckUpInOn = ?, Diet = CASE WHEN ? = 1 THEN ? ELSE Diet END, UpdatedBy = ?, UpdateDate = GETDATE() "
                                 "WHERE IDNum = ?"),
                  {a.value(1).toString(), a.value(2).toString(), a.value(5).toString(), onIn, withDiet ? 1 : 0,
                   a.value(9).toString(), trimmedArg(a, 4), idNum});
    }
    // Re-read so the caller gets the TransNum of the row that now exists, including one just
    // inserted. It also comes back when nothing was written.
    return c.Query(QStringLiteral("SELECT TransNum FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {idNum});
}

db::Recordset retrievePlan(db::Connection &c, const QVariantList &a)
{
    // A plan code with no matching template row still returns the plan, with Description Null.
    return c.Query(QStringLiteral("SELECT h.Activitylevel, h.dietinstruction, h.treatment, h.whattoobserve, h.consideration, "
                                  "h.descriptionid, t.Description, h.docname, h.docdate, h.receivedby, h.receiveddate, "
                                  "h.guardianname, h.dischargenurse, h.OrderDate FROM STATION.tbNurseHomeCarePlan h "
                                  "LEFT JOIN STATION.tbHCPInterpretation t ON t.Code = h.descriptionid WHERE h.IDNum = ?"),
                   {trimmedArg(a, 0)});
}

// A picker left without a value is stored Null.
QVariant optionalDate(const QVariantList &a, int i)
{
    const QVariant v = a.value(i);
    // Treated as Null: a missing or Null argument, a QDateTime that is invalid, or anything whose
    // text is blank. Only a real value reaches dateTimeArg.
    if (!v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
        v.toString().trimmed().isEmpty())
        return {};
    return dateTimeArg(a, i);
}

db::ShownRows shownPlan(const db::AdmissionLock &lock, const QVariant &shown)
{
    db::ShownRows rows = shownOfAdmission(
        lock, QStringLiteral("The home care plan of "), QStringLiteral("STATION.tbNurseHomeCarePlan"),
        {QStringLiteral("Activitylevel"), QStringLiteral("dietinstruction"), QStringLiteral("treatment"), QStringLiteral("whattoobserve"),
         QStringLiteral("consideration"), QStringLiteral("descriptionid"), QStringLiteral("docname"), QStringLiteral("docdate"),
         QStringLiteral("receivedby"), QStringLiteral("receiveddate"), QStringLiteral("guardianname"), QStringLiteral("dischargenurse")},
        {QStringLiteral("activity level"), QStringLiteral("diet"), QStringLiteral("treatment"), QStringLiteral("what to observe"),
         QStringLiteral("consideration"), QStringLiteral("plan code"), QStringLiteral("doctor"), QStringLiteral("doctor's date"),
         QStringLiteral("received by"), QStringLiteral("received on"), QStringLiteral("guardian"), QStringLiteral("discharge nurse")},
        shown);
    // The plan records its writer in UserID and EncodeDate, not in UpdatedBy and UpdateDate as the
    // sheet does.
    rows.byColumn = QStringLiteral("UserID");
    rows.atColumn = QStringLiteral("EncodeDate");
    return rows;
}

// The plan is updated in place where she has one: a save never deletes the row it writes.
db::Recordset savePlan(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString &idNum = lock.idNum();
    db::requireAsShown(c, shownPlan(lock, a.value(17)));
    const QVariant ordered = optionalDate(a, 3), followUp = optionalDate(a, 11), received = optionalDate(a, 13);
    // One list serves both statements, and its order is fixed by them. In the UPDATE, IDNum is
    // last because it feeds the WHERE; in the INSERT, IDNum is the seventeenth column and
    // EncodeDate comes from GETDATE(). Reordering either statement's columns means reordering this
    // list.
    const QVariantList values{a.value(1).toString(), a.value(2).toString(), ordered, a.value(4).toString(), a.value(5).toString(),
                              a.value(6).toString(), a.value(7).toString(), a.value(8).toString(), trimmedArg(a, 9),
                              a.value(10).toString(), followUp, a.value(12).toString(), received, a.value(14).toString(),
                              a.value(15).toString(), trimmedArg(a, 16), idNum};
    const int updated = c.Execute(QStringLiteral("UPDATE STATION.tbNurseHomeCarePlan SET PatientName = ?, Age = ?, OrderDate = ?, "
                                                 "Activitylevel = ?, dietinstruction = ?, treatment = ?, whattoobserve = ?, "
                                                 "consideration = ?, descriptionid = ?, docname = ?, docdate = ?, receivedby = ?, "
                                                 "receiveddate = ?, guardianname = ?, dischargenurse = ?, UserID = ?, "
                                                 "EncodeDate = GETDATE() WHERE IDNum = ?"),
                                  values);
    // Zero rows updated means the admission has no plan yet, so the same values are inserted.
    if (updated == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseHomeCarePlan (PatientName, Age, OrderDate, Activitylevel, "
                                 "dietinstruction, treatment, whattoobserve, consideration, descriptionid, docname, docdate, receivedby, "
                                 "receiveddate, guardianname, dischargenurse, UserID, IDNum, EncodeDate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                  values);
    return {};
}

} // namespace

void registerDischargeSheetProcedures()
{
    // Each count is one more than the highest argument index its function reads: updateSheet reads
    // up to index 10 and savePlan up to index 17.
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_DischargeInstructions_MedicationsSheet"), 1, getSheet);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"), 11, updateSheet);
    db::Procedures::add(QStringLiteral("STATION.NurseHomeCarePlan_Retrieve"), 1, retrievePlan);
    db::Procedures::add(QStringLiteral("STATION.Save_Nurse_HomeCarePlan"), 18, savePlan);
}

} // namespace server
