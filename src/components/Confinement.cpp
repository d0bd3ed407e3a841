/*
 * Reads a patient's confinement periods, and the results of one confinement, and turns them into
 * recordsets whose values are display text. Each public method gets the started connection through
 * started() and runs one parameterized query. Each row then goes through text() and dateText(), so
 * a missing value stays Null and a date takes the requested picture. GetConfinementResults picks
 * its query by kind: the pharmacy issues for "1", or the matching entry of kSections for the
 * radiology kinds.
 */
#include "components/Confinement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/Units.h"

namespace components {

namespace {

// Turns the component's connection pointer into a reference. It throws a General DbError when
// InitConnection was never called, so every query below has a connection.
db::Connection &started(db::Connection *c)
{
    if (!c)
        throw db::DbError(db::DbError::General, QStringLiteral("The confinement component is not connected."));
    return *c;
}

// Null stays Null, so the caller can tell a missing date from an empty one; any other value is
// reformatted from its display text into picture.
QVariant dateText(const QVariant &v, const QString &picture)
{
    if (v.isNull())
        return {};
    return ui::reformatDate(ui::displayText(v), picture);
}

// The same Null rule for plain values; anything else becomes its string form.
QVariant text(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

// The radiology section of a result kind: its result table and where its exam names are.
struct Section {
    const char *kind;
    const char *sql;
};

// The three radiology kinds share one row shape. Each query aliases its columns as Examination,
// TransDate and Interpretation for the one loop below, falls back to the raw ItemCode when the
// exam has no build-file entry, and binds only the admission number.
const Section kSections[] = {
    {"2", "SELECT COALESCE(E.Description, R.ItemCode) AS Examination, R.TransDate AS TransDate, R.Interpretation AS Interpretation "
          "FROM RADIOLOGY.tbXRResult R LEFT JOIN BUILD_FILE.tbCoXrayExam E ON E.XrayExamID = R.ItemCode "
          "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum"},
    {"3", "SELECT COALESCE(E.Description, R.ItemCode) AS Examination, R.TransDate AS TransDate, R.Interpretation AS Interpretation "
          "FROM RADIOLOGY.tbUlResult R LEFT JOIN BUILD_FILE.tbCoUltraExam E ON E.UltraExamID = R.ItemCode "
          "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum"},
    {"4", "SELECT COALESCE(E.OtherRevenue, R.ItemCode) AS Examination, R.TransDate AS TransDate, R.Interpretation AS Interpretation "
          "FROM RADIOLOGY.tbCTResult R LEFT JOIN BUILD_FILE.tbCoOtherRevenue E ON E.OtherRevenueID = R.ItemCode "
          "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum"},
};

} // namespace

db::Recordset clsConfinement::GetConfinementPeriod(const QString &connectionString, const QString &hospNum,
                                                   const QDateTime &admissionDate)
{
    // The rows come through the started connection, so the connection string passed in plays no
    // part.
    Q_UNUSED(connectionString);
    db::Connection &c = started(m_connection);
    // Without a date every confinement counts; the condition is left out rather than bound
    // as Null, which PostgreSQL cannot type.
    const bool bounded = admissionDate.isValid();
    const QString until = bounded ? QStringLiteral(" AND AdmDate <= ?") : QString();
    // Parameters follow the placeholders in text order: hospNum, plus the date when bounded, for
    // the in-patient half, then the same pair for the out-patient half. An unbounded call binds
    // two values, a bounded one four.
    QVariantList params{hospNum.trimmed()};
    if (bounded)
        params << admissionDate;
    params << hospNum.trimmed();
    if (bounded)
        params << admissionDate;
    // UNION ALL keeps every in-patient and out-patient row. ORDER BY 2 DESC, 1 DESC sorts by
    // admission date and then by admission number, both newest first.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT IDNum AS IDNum, AdmDate AS AdmDate, DcrDate AS DcrDate, RoomID AS RoomID "
                       "FROM PATIENT_DATA.tbPatient WHERE HospNum = ?") + until
            + QStringLiteral(" UNION ALL SELECT IDNum, AdmDate, DcrDate, 'ER/OPD' FROM PATIENT_DATA.tbOutPatient WHERE HospNum = ?")
            + until + QStringLiteral(" ORDER BY 2 DESC, 1 DESC"),
        params);
    const QString picture = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named())
        rows.push_back({text(r["IDNum"]), dateText(r["AdmDate"], picture), dateText(r["DcrDate"], picture), text(r["RoomID"])});
    // Renames the columns to the headings the summary shows, in the order of the SELECT.
    return db::Recordset({QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                          QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")},
                         std::move(rows));
}

db::Recordset clsConfinementResults::GetConfinementResults(const QString &connectionString, const QString &idNum,
                                                           const QString &kind)
{
    Q_UNUSED(connectionString);
    db::Connection &c = started(m_connection);
    const QString picture = QStringLiteral("mm/dd/yyyy");
    std::vector<QVariantList> rows;
    // Kind "1" reads the pharmacy's stock-card lines (RevenueID 'PH') and skips lines with a
    // credit memo or a 'D' return mark. A drug missing from the master list shows its raw ItemID.
    if (kind == QLatin1String("1")) {
        const db::Recordset rs = c.Query(
            QStringLiteral("SELECT S.TransDate AS TransDate, COALESCE(M.ItemName, S.ItemID) AS DrugName, D.Dosage AS Dosage, S.Quantity AS Quantity "
                           "FROM INVENTORY.tbInvStockcard S "
                           "LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = S.ItemID "
                           "LEFT JOIN BUILD_FILE.tbCoDosage D ON D.DosageID = S.DosageID "
                           "WHERE S.IdNum = ? AND S.RevenueID = 'PH' AND COALESCE(S.CreditMemoNum, '') = '' "
                           "AND COALESCE(S.ReturnMark, '') <> 'D' ORDER BY S.TransDate, S.SequenceNumber"),
            {idNum.trimmed()});
        rows.reserve(rs.rows().size());
        for (const db::NamedRow r : rs.named())
            rows.push_back({dateText(r["TransDate"], picture), text(r["DrugName"]), text(r["Dosage"]),
                            r["Quantity"].isNull() ? QVariant() : QVariant(db::Quantity::fromVariant(r["Quantity"]).toString())});
        return db::Recordset({QStringLiteral("TransDate"), QStringLiteral("Drug Name"), QStringLiteral("Dosage"),
                              QStringLiteral("Quantity")},
                             std::move(rows));
    }
    // The first entry whose kind matches runs its query and returns, so reaching the end of the
    // loop means no section has this kind.
    for (const Section &s : kSections) {
        if (kind != QLatin1String(s.kind))
            continue;
        const db::Recordset rs = c.Query(QLatin1String(s.sql), {idNum.trimmed()});
        rows.reserve(rs.rows().size());
        for (const db::NamedRow r : rs.named())
            rows.push_back({text(r["Examination"]), dateText(r["TransDate"], picture), text(r["Interpretation"])});
        return db::Recordset({QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("Interpretation")},
                             std::move(rows));
    }
    // Any kind other than "1" to "4", including an empty one, ends here.
    throw db::DbError(db::DbError::General, QStringLiteral("There is no confinement result kind \"%1\".").arg(kind));
}

} // namespace components
