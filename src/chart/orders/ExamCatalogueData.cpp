/*
 * Holds the fixed table of eleven exam catalogues and turns one catalogue's server rows into list
 * items. ReadExamCatalogue calls the catalogue's procedure on the shared connection and then takes
 * one of two paths. Department rows become department lines keyed by their trimmed revenue code.
 * Exam rows are filtered by status, by the Common flag for the Laboratory and Common kinds, and by
 * blank text, then paired with a key built from the catalogue's fixed department code. Items keep
 * the order in which the server returned the rows.
 */
#include "chart/orders/ExamCatalogueData.h"
#include "foundation/exams/ExamListItem.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

const std::array<ExamCatalogue, 11> &examCatalogues()
{
    using K = ExamCatalogue::Kind;
    // Built once on the first call as a function-local static. The Departments entry has an empty
    // department code because each of its rows carries its own RevenueID.
    static const std::array<ExamCatalogue, 11> catalogues = {{
        {"STATION.LaboratoryExams", "lstListLaboratory", "LB", K::Laboratory},
        {"STATION.XrayExams", "lstListXray", "XR", K::Common},
        {"STATION.UltraExams", "lstListUltra", "US", K::Common},
        {"STATION.OtherExams", "lstListOthers", "", K::Departments},
        {"STATION.PTExams", "lstListPT", "PT", K::Picker},
        {"STATION.CTExams", "lstListCT", "CT", K::Picker},
        {"STATION.RTSExams", "lstListRTS", "PA", K::Picker},
        {"STATION.AudioExams", "lstListAudio", "AU", K::Picker},
        {"STATION.HSExams", "lstListHS", "HS", K::Picker},
        {"STATION.NuclearExams", "lstListNuclear", "NU", K::Picker},
        {"STATION.NeuroExams", "lstListNeuro", "NE", K::Picker},
    }};
    return catalogues;
}

namespace {

// A whitespace-only cell counts as blank, so a row whose code is "  " is dropped just like an
// empty one.
bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

} // namespace

std::vector<std::pair<QString, QVariant>> ReadExamCatalogue(const ExamCatalogue &catalogue)
{
    // The recordset is closed on both return paths below. A failed call throws before `items`
    // exists, so nothing partial is returned.
    db::Recordset rs = SharedConnection().Call(QLatin1String(catalogue.source));
    std::vector<std::pair<QString, QVariant>> items;
    // Department rows have ItemName and RevenueID instead of Status, Description and Code. They
    // take their own loop and return early, so the status and common filters never apply to them.
    if (catalogue.kind == ExamCatalogue::Departments) {
        const int name = rs.fieldIndex(QStringLiteral("ItemName")), code = rs.fieldIndex(QStringLiteral("RevenueID"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString itemName = rs[name].text(), revenue = rs[code].text();
            if (blank(itemName) || blank(revenue))
                continue;
            items.emplace_back(DepartmentLine(itemName, revenue), ExamItemKey{revenue.trimmed(), {}, {}}.toVariant());
        }
        rs.Close();
        return items;
    }
    const QString department = QLatin1String(catalogue.department);
    const bool lab = catalogue.kind == ExamCatalogue::Laboratory;
    // Laboratory and Common both require Common to be "Y"; only Picker takes every active exam.
    // Unused field indexes are set to -1 and are never read, because each read is guarded by
    // `commonOnly` or `lab`.
    const bool commonOnly = catalogue.kind != ExamCatalogue::Picker;
    const int status = rs.fieldIndex(QStringLiteral("Status")), description = rs.fieldIndex(QStringLiteral("Description")),
              code = rs.fieldIndex(QStringLiteral("Code"));
    const int common = commonOnly ? rs.fieldIndex(QStringLiteral("Common")) : -1;
    const int section = lab ? rs.fieldIndex(QStringLiteral("sectioncode")) : -1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Compared exactly, so any other status text skips the row.
        if (rs[status].text() != QLatin1String("A"))
            continue;
        if (commonOnly && rs[common].text() != QLatin1String("Y"))
            continue;
        const QString text = rs[description].text(), id = rs[code].text();
        if (blank(text) || blank(id))
            continue;
        if (lab) {
            const QString sectionCode = rs[section].text();
            // The section code goes untrimmed into the item text but trimmed into the key. Two
            // rows that differ only by spaces in the section therefore get the same key.
            items.emplace_back(LabExamListItem(text, sectionCode, id), ExamItemKey{department, id, sectionCode.trimmed()}.toVariant());
        } else {
            items.emplace_back(ExamListItem(text, department, id), ExamItemKey{department, id, {}}.toVariant());
        }
    }
    rs.Close();
    return items;
}
