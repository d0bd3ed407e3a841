/*
 * Loads the hospital-info row and the ward-settings row into module-level globals, then the
 * program parameters. Each row table is built from an X-macro list and pairs a column name with a
 * typed pointer to its global. apply converts one column according to the type of that pointer.
 * LoadHospitalSettings runs both queries before it calls resetSettingsForLoad, so a failed query
 * returns with no global touched.
 */
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/Settings.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <variant>

namespace {

using Target = std::variant<bool *, qint16 *, db::Money *, QDateTime *, QString *>;

struct Setting {
    const char *column;
    // The alternative held here picks the conversion that apply uses.
    Target target;
};

// Keeps only the column and the address of the global; the type and reset arguments of each row
// are unused here.
#define NURSERY_SETTING_ROW(column, global, type, reset) {column, &global},
const Setting kHospitalInfo[] = {NURSERY_HOSPITAL_INFO(NURSERY_SETTING_ROW)};
const Setting kNursingSettings[] = {NURSERY_NURSING_SETTINGS(NURSERY_SETTING_ROW)};
#undef NURSERY_SETTING_ROW

// One column into its setting; a Null or an unconvertible value leaves the setting alone.
void apply(const db::Recordset &rs, const Setting &s)
{
    if (!rs.hasField(QLatin1String(s.column)))
        return;
    const db::Field f = rs[QLatin1String(s.column)];
    if (f.isNull())
        return;
    try {
        std::visit([&f](auto *p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) *p = f.toBool();
            else if constexpr (std::is_same_v<T, qint16>) *p = f.toInt16();
            else if constexpr (std::is_same_v<T, db::Money>) *p = f.toMoney();
            else if constexpr (std::is_same_v<T, QDateTime>) *p = f.toDateTime();
            else *p = f.text();
        }, s.target);
    } catch (const db::DbError &) {
    }
}

template <size_t N> void loadFirstRow(db::Recordset &rs, const Setting (&table)[N])
{
    // With no row, the table's globals stay as resetSettingsForLoad left them.
    if (rs.IsEOF())
        return;
    for (const Setting &s : table)
        apply(rs, s);
}

} // namespace

bool LoadHospitalSettings(db::Connection &c, QString *error)
{
    db::Recordset info, ward;
    try {
        // Both results are held locally until both queries have succeeded, so a failure of the
        // second query changes nothing either.
        info = c.Query(QStringLiteral("SELECT * FROM PATIENT_DATA.tbHospitalInfo ORDER BY HospitalInfoID LIMIT 1"));
        ward = c.Query(QStringLiteral("SELECT * FROM STATION.tbNursing_Settings ORDER BY SettingsID LIMIT 1"));
    } catch (const db::DbError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    resetSettingsForLoad();
    loadFirstRow(info, kHospitalInfo);
    loadFirstRow(ward, kNursingSettings);
    // A failure here still returns false, but both row tables have already been applied by then.
    try {
        gParameters().LoadParameters(c);
    } catch (const db::DbError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}
