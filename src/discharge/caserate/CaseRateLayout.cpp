/*
 * Decides which case-rate order form the nurse gets and lays out its three grids. caseRateLayout
 * and typedOrderEntries read the client rules and global settings at each call. The column tables
 * are built once and handed out by reference. The message and button helpers turn a minimum amount
 * or a notice status into what the form shows. Nothing here reads the database; the minimum is
 * formatted with wholeAmount from the look-ups.
 */
#include "discharge/caserate/CaseRateLayout.h"
#include "foundation/state/ClientRules.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "foundation/Globals.h"
#include "platform/ui/GridColumns.h"

bool caseRateLayout()
{
    return clientRules().caseRateWithFees || gDOrderCaseRate;
}

// False only when the ICD nurse discharge setting is on and the fee-grid layout holds as well;
// either one off keeps the typed boxes.
bool typedOrderEntries()
{
    return !(gUseICDNurseDischarge && caseRateLayout());
}

const ui::ColumnTable &caseRateDiagnosisColumns()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The zero-width entries are the hidden columns.
    static const ui::ColumnTable table{
        {"Copy", QString(), 0, {}},
        {"ICD", QStringLiteral("ICD"), 1000, {}},
        {"RVS", QStringLiteral("RVS Code"), 1000, {}},
        {"Description", QStringLiteral("Description/Diagnosis"), 4300, {}},
        {"RUV", QStringLiteral("RUV Pts."), 1000, {}},
        {"CaseRate", QStringLiteral("Case Rate/Subgroup"), 4000, {}},
        {"HospitalFee", QStringLiteral("Hosp. Fee"), 1000, {}},
        {"ProfessionalFee", QStringLiteral("Prof. Fee"), 1000, {}},
        {"OperationDate", QStringLiteral("Operation Date"), 2000, {}},
    };
    return table;
}

const ui::ColumnTable &caseRateProcedureColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"RVS", QStringLiteral("RVS Code"), 1000, {}, ui::CellKind::Text, "RVS Code"},
        {"Description", QStringLiteral("Description"), 4000, {}},
        {"RUV", QStringLiteral("RUV Points"), 1000, {}, ui::CellKind::Text, "RUV Points"},
        {"OperationDate", QStringLiteral("Operation Date"), 1300, {}, ui::CellKind::Text, "Operation Date"},
        {"HospitalFee", QStringLiteral("Hospital Fee"), 1200, {}, ui::CellKind::Text, "Hospital Fee"},
        {"ProfessionalFee", QStringLiteral("Professional Fee"), 1500, {}, ui::CellKind::Text, "Professional Fee"},
        {"CaseRate", QStringLiteral("Case Rate"), 4000, {}, ui::CellKind::Text, "Case Rate"},
    };
    return table;
}

const ui::ColumnTable &caseRateCheckListColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Picture", QStringLiteral("Picture"), 300, {}},
        {"Description", QStringLiteral("Description"), 3400, {}},
        {"ItemNo", QStringLiteral("ItemNo"), 0, {}},
        {"Status", QStringLiteral("Status"), 0, {}},
    };
    return table;
}

QString caseRateMinimumMessage(int caseRate, int minimum, bool severalDoctors)
{
    // The minimum is widened to 64 bits before it is multiplied into centavos, so a large peso
    // figure cannot overflow int. Example: (2, 15000, true) gives "The total amount for 'Case Rate
    // 2 Doctors' must not be less than 15,000.". A minimum of 0 ends in " than ." because
    // wholeAmount shows 0 as empty.
    return QStringLiteral("The total amount for 'Case Rate %1 %2' must not be less than ")
               .arg(caseRate)
               .arg(severalDoctors ? QStringLiteral("Doctors") : QStringLiteral("Doctor")) +
           wholeAmount(db::Money::fromCentavos(qint64(minimum) * 100)) + u'.';
}

std::optional<CaseRateButtons> caseRateButtons(const QString &status, bool wep)
{
    if (status == u"S")
        return std::nullopt;
    if (status == u"P")
        return CaseRateButtons{wep, false, false};
    if (status == u"F")
        return CaseRateButtons{wep, false, true};
    if (status == u"R") // a revoked order leaves the admission free for a new one
        return CaseRateButtons{true, true, false};
    // Any other status, blank included, enables all three buttons. By contrast, "F" with wep false
    // gives save off, send off and revoke on.
    return CaseRateButtons{true, true, true};
}
