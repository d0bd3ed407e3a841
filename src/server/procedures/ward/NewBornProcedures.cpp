/*
 * Turns three station requests into server-side SQL: saving a newborn request, listing in-house
 * mothers by name, and listing one patient's request lines of a revenue. saveNewBornBaby checks
 * the name and birth time, takes the next request number and inserts one row in a single
 * transaction. The two list procedures build one query each and hand paging to queryListPart, with
 * the caller's max-rows and skip values. registerNewBornProcedures makes all three callable by
 * name.
 */
#include "server/procedures/ward/NewBornProcedures.h"
#include "server/ListPart.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

namespace server {

namespace {

// Column order matches the argument order, so argument i fills column kSaveColumns[i]; index 5
// (Weight) and 6 (AdmissionDateTime) are converted in the loop below.
const char *const kSaveColumns[] = {"AdmissionType", "LastName",     "FirstName",          "MiddleName",  "Gender",
                                    "Weight",        "AdmissionDateTime", "ObstetricianID", "PediatricianID",
                                    "ProvisionalDiagnosis", "NameOfMother", "NameOfFather", "RequestedBy", "RequestType",
                                    "WeightUnit",    "Height",       "Length",             "HeadCircumference", "MotherIDNum",
                                    "ChestCircumference", "AbdomenCircumference", "HospPlan", "AccountNum", "RoomID",
                                    "NewBornCondition"};
// 25 columns, which is also the argument count registered for sp_Save_NewBorn_Baby.
constexpr int kSaveArgs = int(std::size(kSaveColumns));

db::Recordset saveNewBornBaby(db::Connection &c, const QVariantList &a)
{
    // Indexes 1 and 2 are LastName and FirstName; whitespace-only counts as empty and stops the
    // save before any counter is taken.
    if (a.value(1).toString().trimmed().isEmpty() || a.value(2).toString().trimmed().isEmpty())
        throw db::DbError(db::DbError::Statement, QStringLiteral("A newborn request needs the baby's last and first name."));
    const QDateTime birth = a.value(6).toDateTime();
    if (!birth.isValid())
        throw db::DbError(db::DbError::Statement, QStringLiteral("The birth date and time \"%1\" is no date.").arg(a.value(6).toString()));
    // The counter is taken inside this transaction, before the insert, and commit comes only after
    // the insert.
    db::Transaction t(c);
    const qint64 number = db::take(c, db::counters::NewBornRequest);
    // IDNum is bound, Status and DateRequested are SQL literals, so there is one value for three
    // columns and one value for each later "?".
    QStringList columns{QStringLiteral("IDNum"), QStringLiteral("Status"), QStringLiteral("DateRequested")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("'N'"), QStringLiteral("GETDATE()")};
    // Zero-padded to at least six digits: 42 gives "NB000042", 1234567 gives "NB1234567".
    QVariantList values{QStringLiteral("NB%1").arg(number, 6, 10, QLatin1Char('0'))};
    for (int i = 0; i < kSaveArgs; ++i) {
        // a.value past the end of the list gives a default QVariant instead of failing, so shorter
        // argument lists still fill every column.
        QVariant v = a.value(i);
        if (i == 5) {
            const QString w = v.toString().trimmed();
            v = w.isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(w.toDouble());
        } else if (i == 6) {
            v = birth;
        }
        columns << QLatin1String(kSaveColumns[i]);
        marks << QStringLiteral("?");
        values << v;
    }
    // Only the fixed column names go into the SQL text; every caller value is bound.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNewBornRegistration (") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
              values);
    t.commit();
    return {};
}

db::Recordset currentPatientList(db::Connection &c, const QVariantList &a)
{
    // Any mode other than "M" (trimmed, any case) gets the six result columns with no rows.
    if (a.value(0).toString().trimmed().compare(QLatin1String("M"), Qt::CaseInsensitive) != 0)
        return db::Recordset(QStringList{"HospNum", "IDNum", "PatientName", "AdmDate", "MiddleName", "LastName"}, {});
    const db::Dialect &d = c.dialect();
    const QString typed = a.value(1).toString();
    // A missing max-rows or skip argument reads as 0.
    const int maxRows = a.value(2).toInt();
    const int skip = a.value(3).toInt();
    // Mothers only: women, not the girls of the nursery (born within the last ten years).
    const QDate today = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDate();
    // The one bound value of the mothers condition: midnight of the server's date ten years back.
    const QVariantList bound{QDateTime(today.addYears(-10), QTime(0, 0))};
    const QString mothers = QStringLiteral("UPPER(COALESCE(M.Sex, '')) = 'F' AND (M.BirthDate IS NULL OR M.BirthDate < ?)");
    const QString inHouse = QStringLiteral(" WHERE P.DcrDate IS NULL");
    const QString stays = QStringLiteral("PATIENT_DATA.tbPatient");
    // A search by name is narrowed by the name index; every mother in the house is not.
    qint64 patients = -1;
    // The walk is tried only for an empty search, a positive row limit and no skipped rows, and is
    // used only when walkNamesFirst returns true.
    const bool walk = typed.isEmpty() && maxRows > 0 && skip <= 0 &&
                      walkNamesFirst(c, visitsOfPatients(d, stays, QStringLiteral("P"), false, mothers) + inHouse, bound, maxRows, patients);
    // Parameters follow placeholder order: the birth bound inside the visit source first, then the
    // name prefix. IDNum last in ORDER BY breaks ties between equal names.
    return queryListPart(c, QStringLiteral("SELECT M.HospNum, P.IDNum, TRIM(M.LastName || ', ' || COALESCE(M.FirstName, '') || ' ' || "
                                  "COALESCE(M.MiddleName, '')) AS PatientName, P.AdmDate, COALESCE(M.MiddleName, '') AS MiddleName, "
                                  "M.LastName FROM ") +
                       visitsOfPatients(d, stays, QStringLiteral("P"), walk, mothers) + inHouse + QStringLiteral(" AND ") +
                       d.caselessPrefix(QStringLiteral("M.LastName")) + QStringLiteral(" ORDER BY M.LastName, M.FirstName, P.IDNum"),
                   bound + QVariantList{d.caselessPrefixPattern(typed)}, maxRows, skip);
}

// Lines of the station's request file of one revenue, for every admission and out-patient
// visit of a hospital number; revoked lines were never done.
db::Recordset patientPostedProcedure(db::Connection &c, const QVariantList &a)
{
    // Bound twice, once for in-patient and once for out-patient visits; UNION lists an IDNum once.
    // The revenue code comes first in the parameters.
    const QString hospNum = a.value(0).toString().trimmed();
    // every column in the order, so that parts read one after another hold each line once
    return queryListPart(c, QStringLiteral("SELECT C.IDNum, C.RequestDate, C.RequestNum, C.ItemID, C.ItemDescription, C.RequestBy, C.RevenueID "
                                  "FROM STATION.tbNurseCommunicationFile C WHERE C.RevenueID = ? AND COALESCE(C.RecordStatus, '') <> 'R' "
                                  "AND C.IDNum IN (SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE HospNum = ? "
                                  "UNION SELECT IDNum FROM PATIENT_DATA.tbOutPatient WHERE HospNum = ?) "
                                  "ORDER BY C.RequestDate DESC, C.RequestNum, C.ItemID, C.IDNum, C.ItemDescription, C.RequestBy"),
                   {a.value(1).toString().trimmed(), hospNum, hospNum}, a.value(2).toInt(), a.value(3).toInt());
}

} // namespace

// The counts are the argument counts each handler is registered with.
void registerNewBornProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Save_NewBorn_Baby"), kSaveArgs, saveNewBornBaby);
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Current_PatientList"), 4, currentPatientList);
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Patient_PostedProcedure"), 4, patientPostedProcedure);
}

} // namespace server
