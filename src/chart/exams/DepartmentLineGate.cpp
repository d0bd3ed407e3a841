/*
 * Builds the request gate for one line of a department list. The line's last two characters choose
 * a row of a fixed department table, or the fallback row for any other code. That row decides
 * where the cash-basis flag is read, which officer the warning names, and whether the "ZOR"
 * exception, the STAT bypass and the after-entry un-tick apply. The gate's steps share one
 * heap-held Read record: the reading step fills it, and the departmentFlag and warning callbacks
 * read it afterwards. The gate must therefore run the reading step before the CashBasis step asks
 * for them.
 */
#include "chart/exams/DepartmentLineGate.h"
#include "foundation/state/ClientRules.h"
#include "chart/exams/ExamGateData.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/DbError.h"
#include "requests/exams/ExamEntryData.h"

#include <memory>

namespace {

using gate::StepKind;

// Where a department's flag is read. The admission's named flag, the MRI or mammography okey flag,
// or the other departments' procedure (the fallback row). None means the line opens with no
// cash-basis step at all.
enum class Source { Admission, MRI, Mammo, Procedure, None };
// Chooses both the officer named in the warning and the warning's closing sentence.
enum class Officer { Billing, CreditAndCollection };

// One row of the department table; kDepartments and kOther fill it positionally, so the
// initializers follow this field order.
struct Department {
    const char *code;
    const char *displayName;
    Source source;
    const char *flag;        // the admission's flag (Source::Admission)
    const char *chargeWords; // "" for the procedure's Department
    Officer officer;
    bool breaks;             // a carriage return after the first and the middle part
    bool zorWindow;          // client "ZOR" still gets the window
    bool bypass;             // G6 offered
    bool picker;             // the window is the department's picker
};

// Looked up by exact two-character code. MI and MR share the name and the MRI flag, and NE has no
// source, so it skips the flag read.
const Department kDepartments[] = {
    {"PT", "Physical Therapy", Source::Admission, "PT", "Physical Therapy Charges", Officer::Billing, false, true, true, true},
    {"CT", "CT-Scan ", Source::Admission, "CT", "CT Scan Charges", Officer::Billing, false, true, true, true},
    {"PA", "Pulmonary", Source::Admission, "RTS", "Pulmonary/RTS Charges", Officer::Billing, false, true, true, true},
    {"AU", "Audiometry", Source::Admission, "AU", "Audiometry Charges", Officer::CreditAndCollection, false, false, true, true},
    {"NU", "Nuclear Medicine", Source::Admission, "NU", "Nuclear Medicine Charges", Officer::Billing, false, false, true, true},
    {"HS", "Heart Station", Source::Admission, "HS", "Heart Station/Cardio Charges", Officer::Billing, false, true, true, true},
    {"NE", "Neurology", Source::None, "", "", Officer::Billing, false, false, false, true},
    {"MI", "MAGNETIC RESONANCE IMAGING", Source::MRI, "", "MRI Charges", Officer::CreditAndCollection, true, false, false, false},
    {"MR", "MAGNETIC RESONANCE IMAGING", Source::MRI, "", "MRI Charges", Officer::CreditAndCollection, true, false, false, false},
    {"WC", "CENTRE FOR WOMEN", Source::Mammo, "", "Center For Women Charges", Officer::CreditAndCollection, true, true, true, false},
};
// Every code missing from the table lands here: its flag comes from the procedure, the officer is
// Credit & Collection, and it is not a picker. Its empty code is how DepartmentDisplayName
// recognises it.
const Department kOther = {"", "", Source::Procedure, "", "", Officer::CreditAndCollection, true, true, true, false};

// Returns a reference into static storage, so the lambdas below can copy the row safely after this
// call.
const Department &departmentOf(const QString &code)
{
    for (const Department &d : kDepartments)
        if (code == QLatin1String(d.code))
            return d;
    return kOther;
}

// For PT the result is "The patient's account has been placed under cash basis for ( Physical
// Therapy Charges ) by the Billing Officer. Please advise …". With breaks, "\r" follows "cash
// basis " and the ". " before the last sentence.
QString warning(const Department &d, const QString &chargeWords)
{
    const QString officer = d.officer == Officer::Billing ? QStringLiteral("Billing Officer") : QStringLiteral("Credit & Collection Officer");
    const QString last = d.officer == Officer::Billing
                             ? QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.")
                             : QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
    const QString brk = d.breaks ? QStringLiteral("\r") : QString();
    return QStringLiteral("The patient's account has been placed under cash basis ") + brk + QStringLiteral("for ( ") + chargeWords +
           QStringLiteral(" ) by the ") + officer + QStringLiteral(". ") + brk + last;
}

} // namespace

QString DepartmentLineCode(const QString &line)
{
    // A line shorter than two characters yields the whole line.
    return line.right(2);
}

QString DepartmentDisplayName(const QString &line)
{
    const Department &d = departmentOf(DepartmentLineCode(line));
    // A non-empty code means a table row; only kOther has an empty one.
    if (*d.code)
        return QLatin1String(d.displayName);
    const QString trimmed = line.trimmed();
    // Example: "Endoscopy EN" trims to 12 characters and left(10) gives "Endoscopy ", keeping the
    // blank before the code.
    return trimmed.left(trimmed.size() - 2);
}

gate::Entry DepartmentLineGate(const QString &line, const QString &idNum, const DepartmentLineHooks &hooks)
{
    const QString code = DepartmentLineCode(line);
    const Department &d = departmentOf(code);
    gate::Entry e;
    e.rightCode = rights::Requests;
    e.refusal = QStringLiteral("Sorry, you don't have access right to Request Exams.");
    e.departmentCode = code;
    e.departmentWords = DepartmentDisplayName(line);
    e.untick = hooks.untick;
    e.ticked = hooks.ticked;
    e.openEntry = hooks.open;
    e.bypassEntry = hooks.openBypass;
    // Five steps shared by every line. The custom one ends the click (True) when a ticked hook
    // exists and the line no longer carries its tick; with no hook it never ends it.
    e.steps = {{StepKind::Right}, {StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrderLine},
               {StepKind::Custom, [ticked = hooks.ticked] { return ticked && !ticked(); }}};
    // No source: the window opens straight after the common steps, and no flag, warning or
    // exception is set.
    if (d.source == Source::None) {
        e.steps.push_back({StepKind::Open});
        return e;
    }
    // The flag as the department's source gives it; Null is cash basis.
    struct Read {
        bool mayCharge = false;
        QString chargeWords;
    };
    // Shared because the reading step, departmentFlag and warning each hold a copy. All three must
    // see the same record after this function returns.
    auto read = std::make_shared<Read>();
    read->chargeWords = QLatin1String(d.chargeWords);
    // With the client rule set, the women's centre warning names OB-Ultrasound instead of Center
    // For Women.
    if (code == QLatin1String("WC") && clientRules().womenCentreIsObUltrasound)
        read->chargeWords = QStringLiteral("OB-Ultrasound Charges");
    // Only the procedure row gets this re-check. If the account has closed, the line is un-ticked
    // and the click ends.
    if (d.source == Source::Procedure) {
        // Asked once more: the account may have closed since the gate's own check.
        e.steps.push_back({StepKind::Custom, [untick = hooks.untick] {
                               if (!IsAccountClosed())
                                   return false;
                               if (untick)
                                   untick();
                               return true;
                           }});
    }
    const QString id = idNum;
    e.steps.push_back({StepKind::Custom, [read, d, code, id, found = hooks.found] {
                           if (d.source == Source::Admission) {
                               // Throws rather than returning, so a missing component reaches the
                               // caller like a failed read.
                               if (!gPatientSearch)
                                   throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
                               read->mayCharge = gPatientSearch->Admission.Okey(QLatin1String(d.flag));
                           } else if (d.source == Source::Procedure) {
                               const std::optional<OtherDeptCashBasis> row = ReadOtherDeptCashBasis(id, code);
                               if (!row)
                                   return true;
                               // Only an explicit False allows charging: a Null or True CashBasis
                               // is cash basis. The procedure's department name replaces the
                               // charge words in the warning.
                               read->mayCharge = row->cashBasis == false;
                               read->chargeWords = row->department;
                           } else {
                               const std::optional<bool> okey = exams::ReadOkeyFlag(
                                   id, d.source == Source::MRI ? exams::OkeyFlag::MRI : exams::OkeyFlag::Mammo);
                               // No flag row ends the click silently: True stops the gate before
                               // found or the CashBasis step run.
                               if (!okey)
                                   return true;
                               read->mayCharge = *okey;
                           }
                           // found runs only after a successful read, just before the gate moves
                           // on to the CashBasis step.
                           if (found)
                               found();
                           return false;
                       }});
    // The CashBasis step consults departmentFlag and warning, both of which read the record filled
    // above.
    e.steps.push_back({StepKind::CashBasis});
    e.departmentFlag = [read] { return read->mayCharge; };
    e.warning = [read, d] { return warning(d, read->chargeWords); };
    e.clientException = d.zorWindow;
    e.statBypass = d.bypass;
    // A picker puts the line back itself as it closes; the entry window leaves it to us.
    if (!d.picker)
        e.afterEntry = hooks.untick;
    return e;
}
