// The code search's listing query, apart from its pick window.
#include "components/search/CodeSearchData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace components {

// Builds one SELECT from the parts of a Listing and runs up to two queries. The first is an exact
// match on the code column that ignores letter case, and it is kept only when it yields exactly
// one row. Otherwise a caseless prefix match runs on the name expression. Listings 1, 3, 6, 10 and
// 16, the masters 18, 27 and 29, and the section listings 14, 17, 20, 21, 23 and 25 are known. Any
// other number returns an empty Recordset without touching the database.
db::Recordset ReadCodeListing(db::Connection &c, const QString &text, int listing, const QString &otherSectionId)
{
    const db::Dialect &d = c.dialect();
    const QString code = text.trimmed();
    // The first two columns are what the pick window shows: code, name.
    struct Listing {
        // `where` is appended right after the first predicate, so it must begin with " AND ".
        // `whereArgs` follow the code or pattern argument in the order of their placeholders.
        QString select, from, codeColumn, nameExpr, where;
        QVariantList whereArgs;
    };
    Listing l;
    switch (listing) {
    case 1:
        // A doctor is matched on "Last, First" without the middle name, while the Name column
        // shows the trimmed full form.
        l = {QStringLiteral("DoctorID AS Code, TRIM(LastName || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '')) AS Name, "
                            "LastName, FirstName, MiddleName"),
             QStringLiteral("BUILD_FILE.tbCoDoctor"), QStringLiteral("DoctorID"),
             QStringLiteral("(LastName || ', ' || COALESCE(FirstName, ''))"), QString(), {}};
        break;
    case 3:
        l = {QStringLiteral("AccountNum AS Code, Company AS Name"), QStringLiteral("BUILD_FILE.tbCoCompany"),
             QStringLiteral("AccountNum"), QStringLiteral("Company"), QString(), {}};
        break;
    case 6:
        l = {QStringLiteral("DietID AS Code, Diet AS Name, Remarks"), QStringLiteral("BUILD_FILE.tbCoDiet"),
             QStringLiteral("DietID"), QStringLiteral("Diet"), QString(), {}};
        break;
    case 10:
        l = {QStringLiteral("StationID AS Code, Station AS Name"), QStringLiteral("BUILD_FILE.tbCoStation"),
             QStringLiteral("StationID"), QStringLiteral("Station"), QString(), {}};
        break;
    case 16:
        l = {QStringLiteral("DosageID AS Code, Dosage AS Name, DosesPerDay"), QStringLiteral("BUILD_FILE.tbCoDosage"),
             QStringLiteral("DosageID"), QStringLiteral("Dosage"), QString(), {}};
        break;
    default: {
        // the exam listings: the laboratory, X-ray and ultrasound have masters of their own
        // (without a G price); the other departments' exams are other revenue of their section
        static const QString rates = QStringLiteral(", RateA, RateB, RateC, RateD, RateE, rateF AS RateF, NULL AS RateG, RateH");
        struct Master {
            int listing;
            const char *table, *key, *section;
        };
        static const Master masters[] = {{18, "tbCoLabExam", "LabExamID", "LabSectionID"},
                                         {27, "tbCoUltraExam", "UltraExamID", nullptr},
                                         {29, "tbCoXrayExam", "XrayExamID", nullptr}};
        // Only the laboratory master adds a LabSectionID column. In `rates`, rateF is renamed and
        // RateG is a NULL so the rate columns carry the same names as in the other-revenue
        // listings.
        for (const Master &m : masters)
            if (m.listing == listing)
                l = {QStringLiteral("%1 AS Code, Description AS Name%2%3")
                         .arg(QLatin1String(m.key), rates,
                              m.section ? QStringLiteral(", %1 AS LabSectionID").arg(QLatin1String(m.section)) : QString()),
                     QStringLiteral("BUILD_FILE.") + QLatin1String(m.table), QLatin1String(m.key), QStringLiteral("Description"),
                     QString(), {}};
        // Listing 21 has no fixed section, so it filters by the caller's `otherSectionId`,
        // trimmed; the others filter by their own section code.
        static const std::pair<int, const char *> sections[] = {{14, "CT"}, {17, "HS"}, {20, "NU"}, {21, nullptr}, {23, "PT"}, {25, "PA"}};
        for (const auto &[number, section] : sections)
            if (number == listing)
                l = {QStringLiteral("OtherRevenueID AS Code, OtherRevenue AS Name, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, FixRate"),
                     QStringLiteral("BUILD_FILE.tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"),
                     QStringLiteral(" AND OtherSectionID = ?"), {section ? QString::fromLatin1(section) : otherSectionId.trimmed()}};
        // No listing number appears in both tables, so at most one loop fills `l`. A `l` left
        // untouched has an empty `from` and ends the call.
        if (l.from.isEmpty())
            return {};
    }
    }
    const QString head = QStringLiteral("SELECT ") + l.select + QStringLiteral(" FROM ") + l.from + QStringLiteral(" WHERE ");
    if (!code.isEmpty()) {
        // Both sides are upper-cased, so "ab1" finds code "AB1". With no rows or several rows the
        // search falls back to the name prefix. An empty text skips this step entirely.
        db::Recordset exact = c.Query(head + QStringLiteral("UPPER(%1) = ?").arg(l.codeColumn) + l.where,
                                      QVariantList{code.toUpper()} + l.whereArgs);
        if (exact.RecordCount() == 1)
            return exact;
    }
    // ORDER BY 2, 1 sorts by the Name column, then Code, because every select names those two
    // first.
    return c.Query(head + d.caselessPrefix(l.nameExpr) + l.where + QStringLiteral(" ORDER BY 2, 1"),
                   QVariantList{d.caselessPrefixPattern(text.trimmed())} + l.whereArgs);
}

} // namespace components
