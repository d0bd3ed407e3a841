/*
 * Saves a patient's allergy row and an admission's nursing profile row, each as one upsert keyed
 * by the identifiers the admission lock carries rather than by the key arguments. Both handlers
 * turn a slice of their arguments into strings with texts and hand them to upsert, with the column
 * names in the same order. upsert tries an UPDATE first and falls back to an INSERT when no row
 * matched. Before writing, the profile handler replaces its save-time slot with a parsed date and
 * its user slot with a trimmed string.
 */
#include "server/procedures/chart/ProfileProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

#include <QStringList>

namespace server {

namespace {

// Updates the row that `keys` pick, or inserts it: the columns take `values` in order. Only
// under the admission's lock.
void upsert(db::Connection &c, const db::AdmissionLock &, const QString &table, const QStringList &keyColumns, const QVariantList &keys,
            const QStringList &columns, const QVariantList &values)
{
    QStringList sets, where;
    for (const QString &col : columns)
        sets << col + QStringLiteral(" = ?");
    for (const QString &key : keyColumns)
        where << key + QStringLiteral(" = ?");
    // The UPDATE binds the column values first and the keys last, matching SET placeholders before
    // WHERE ones; e.g. table T, key Hospnum, columns A, B gives "UPDATE T SET A = ?, B = ? WHERE
    // Hospnum = ?" bound to {a, b, h}.
    if (c.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                  values + keys) > 0)
        return;
    // The INSERT lists key columns before value columns, so it binds keys + values, the reverse of
    // the UPDATE; the same example gives "INSERT INTO T (Hospnum,A,B) VALUES (?,?,?)" bound to {h,
    // a, b}.
    const QStringList all = keyColumns + columns;
    c.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, all.join(u','), QStringList(all.size(), QStringLiteral("?")).join(u',')),
              keys + values);
}

// Copies count arguments from position from as strings; a position past the end of a becomes an
// empty string, since QList::value answers a default QVariant there.
QVariantList texts(const QVariantList &a, int from, int count)
{
    QVariantList out;
    for (int i = from; i < from + count; ++i)
        out << a.value(i).toString();
    return out;
}

db::Recordset saveAllergy(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Arguments 1 to 6 fill the five allergy slots and Others in order; the key is the lock's
    // hospital number, not argument 0.
    upsert(c, lock, QStringLiteral("PATIENT_DATA.tbMasterAllergies"), {QStringLiteral("Hospnum")}, {lock.hospNum()},
           {QStringLiteral("AllergyID1"), QStringLiteral("AllergyID2"), QStringLiteral("AllergyID3"), QStringLiteral("AllergyID4"),
            QStringLiteral("AllergyID5"), QStringLiteral("Others")},
           texts(a, 1, 6));
    return {};
}

db::Recordset saveProfile(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    static const QStringList columns = {
        QStringLiteral("BriefHistory"), QStringLiteral("PEskin"),       QStringLiteral("PEheadneck"),    QStringLiteral("PEthorax"),
        QStringLiteral("PEabdomen"),    QStringLiteral("PEextremeties"), QStringLiteral("PElympnodes"),  QStringLiteral("PEgenitalia"),
        QStringLiteral("PErectal"),     QStringLiteral("PEneurological"), QStringLiteral("PH1"),         QStringLiteral("PH2"),
        QStringLiteral("PH3"),          QStringLiteral("PH4"),          QStringLiteral("PSH1"),          QStringLiteral("PSH2"),
        QStringLiteral("PSH3"),         QStringLiteral("FH1"),          QStringLiteral("FH2"),           QStringLiteral("FH3"),
        QStringLiteral("FH4"),          QStringLiteral("SaveDate"),     QStringLiteral("UserID"),        QStringLiteral("Others"),
        QStringLiteral("PEOthers")};
    // Arguments 2 to 26 line up one to one with the 25 columns, so column index k takes argument k
    // + 2.
    QVariantList values = texts(a, 2, 25);
    // Index 21 is SaveDate, fed from argument 23 and parsed, so a bad time throws before anything
    // is written; index 22, UserID from argument 24, is stored trimmed.
    values[21] = dateTimeArg(a, 23);
    values[22] = trimmedArg(a, 24);
    upsert(c, lock, QStringLiteral("STATION.tbNurseProfile"), {QStringLiteral("Hospnum"), QStringLiteral("IDNum")},
           {lock.hospNum(), lock.idNum()}, columns, values);
    return {};
}

} // namespace

// The registered counts match the header's argument lists: seven for the allergy save,
// twenty-seven for the profile save.
void registerProfileProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_Save_Allergy"), 7, saveAllergy);
    db::Procedures::add(QStringLiteral("STATION.Nurse_Save_Profile"), 27, saveProfile);
}

} // namespace server
