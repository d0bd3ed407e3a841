/*
 * Holds the program parameters as one QVariant per key, indexed by the Id enum that the
 * NURSERY_PARAMETERS list generates. definitions() builds each entry's key, kind and default once,
 * and keyIndex maps key text to its index. LoadParameters queries tbNurseSetup, resets every value
 * to its default, then overwrites values row by row according to kind. Whole numbers go through
 * convertWhole, and conversion failures are logged once per key and value. gParameters returns the
 * single function-local instance.
 */
#include "foundation/settings/Parameters.h"
#include "foundation/DiagnosticLog.h"
#include "foundation/state/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"

#include <QHash>
#include <QSet>

const std::array<clsParameters::Definition, clsParameters::Count> &clsParameters::definitions()
{
    static const std::array<Definition, Count> defs = {{
#define NURSERY_PARAM_DEF(prop, key, kind, def) {#prop, key, Kind::kind, QVariant(def)},
        NURSERY_PARAMETERS(NURSERY_PARAM_DEF)
#undef NURSERY_PARAM_DEF
    }};
    return defs;
}

clsParameters::clsParameters()
{
    // Fills each value by kind, not from the default, so a read before the first load gives False,
    // empty or 0 even where the default differs; for example, SystolicMax reads 0, not 300.
    for (size_t i = 0; i < m_values.size(); ++i) {
        switch (definitions()[i].kind) {
        case Kind::OnAt1: case Kind::OffAt0: m_values[i] = false; break;
        case Kind::Text: m_values[i] = QString(); break;
        case Kind::Int16: case Kind::Int32: m_values[i] = 0; break;
        }
    }
}

static const QHash<QString, int> &keyIndex()
{
    // Built on first use; lookups are exact and case-sensitive, so a row keyed "checkpnf" matches
    // nothing.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto &defs = clsParameters::definitions();
        for (int i = 0; i < int(defs.size()); ++i)
            h.insert(QLatin1String(defs[size_t(i)].key), i);
        return h;
    }();
    return index;
}

// "150.5" -> 150, " 12 " -> 12; letters or out of range are an error.
static QVariant convertWhole(const QString &text, clsParameters::Kind kind)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("Type mismatch: \"%1\" is not a number.").arg(text));
    // The Int16 result is stored as a plain int, so valueOf reads both whole kinds through toInt;
    // the handling of out-of-range values rests with db::toInt16 and db::toInt32.
    return kind == clsParameters::Kind::Int16 ? QVariant(int(db::toInt16(d))) : QVariant(db::toInt32(d));
}

// The nurse keeps working on the default; whoever looks after the table hears about the bad
// value once per run, not on every reload of the settings.
static void logUnconverted(const clsParameters::Definition &d, const QString &value)
{
    static QSet<QString> logged;
    const QString key = QLatin1String(d.key);
    // Key and value are joined by a newline into one entry, so the same key with a different bad
    // value is logged again.
    if (logged.contains(key + u'\n' + value))
        return;
    logged.insert(key + u'\n' + value);
    logDiagnostic(QStringLiteral("Setting %1 = \"%2\" is not a whole number in range; the default %3 stays in force.")
                      .arg(key, value, d.defaultValue.toString()));
}

void clsParameters::LoadParameters(db::Connection &c)
{
    // Read first: a failed query leaves the settings loaded before in force.
    db::Recordset rs = c.Query(QStringLiteral("SELECT Field, value FROM STATION.tbNurseSetup WHERE status = '1'"));
    const auto &defs = definitions();
    // Every load starts from the defaults, so a row removed, or given another status, since the
    // last load falls back to its default.
    for (size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = defs[i].defaultValue;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString key = rs["Field"].text();
        const QString value = rs["value"].text();
        const int i = keyIndex().value(key, -1);
        if (i < 0)
            continue;
        const Definition &d = defs[size_t(i)];
        switch (d.kind) {
        case Kind::OnAt1:
            // Only an exact "1" turns the switch on; "0", "yes" or " 1" leave it as it stands,
            // which is false for every OnAt1 key unless an earlier row of the same key set it.
            if (value == QLatin1String("1")) m_values[size_t(i)] = true;
            break;
        case Kind::OffAt0:
            if (value == QLatin1String("0")) m_values[size_t(i)] = false;
            break;
        case Kind::Text:
            // Empty text keeps the default; for example, ClinicalAssessmentRate stays "A".
            if (!value.isEmpty()) m_values[size_t(i)] = value;
            break;
        case Kind::Int16:
        case Kind::Int32:
            if (!value.isEmpty()) {
                try {
                    m_values[size_t(i)] = convertWhole(value, d.kind);
                } catch (const db::DbError &) {
                    // a bad number costs only its own key, not every key after it
                    logUnconverted(d, value);
                }
            }
            break;
        }
        // This only ever sets the global on: a load with the key off or absent leaves
        // gNoRequestingAfterFinalNotice as it was.
        if (i == NoChargesAfterDOrder_Id && value == QLatin1String("1"))
            gNoRequestingAfterFinalNotice = true;
    }
}

// Built on the first call, so it holds the constructor's values until LoadParameters has run.
clsParameters &gParameters()
{
    static clsParameters instance;
    return instance;
}
