// The case-rate amounts of the diagnosis grid: shares, posted procedures, restored tags, totals.
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/values/Quantity.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QLabel>

namespace {

using ui::kBlue;
using ui::kRed;

// The column table of flxRVS, the grid of posted procedures.
const ui::ColumnTable &posted() { return caseRateProcedureColumns(); }

// Reads a fee cell as money: commas and blanks are removed before the quantity is read, so
// "12,500" becomes "12500" and then 1,250,000 centavos. The columns are always looked up in the
// diagnosis grid's table.
db::Money cellValue(const ui::FlexGrid &g, int row, const char *key)
{
    QString text = caseRateDiagnosisColumns().text(g, row, key);
    text.remove(u',').remove(u' ');
    return db::Money::fromCentavos(db::Quantity::read(text).hundredths());
}

} // namespace

// The RVS code decides the package whenever the row has one, and the ICD code only when the RVS
// cell is empty. Only the two fee cells change; the tag and the totals are left to the caller.
void frmHBPSCaseRate::CaseRateAmounts(int row, int n)
{
    const QString rvs = caseRateDiagnosisColumns().text(*mshflxICD, row, "RVS");
    const QString package =
        rvs.isEmpty() ? GetICDCaseRatePackage(caseRateDiagnosisColumns().text(*mshflxICD, row, "ICD")) : GetRVSCaseRatePackage(rvs);
    caseRateDiagnosisColumns().setText(*mshflxICD, row, "HospitalFee", wholeAmount(GetCaseRateHospitalFee(package, n)));
    caseRateDiagnosisColumns().setText(*mshflxICD, row, "ProfessionalFee", wholeAmount(GetCaseRateProfessionalFee(package, n)));
}

// A real package name shows in blue. An empty name, or "No case rate." in any letter case, shows
// in red.
void frmHBPSCaseRate::showPackageName(int row, const QString &name)
{
    caseRateDiagnosisColumns().setText(*mshflxICD, row, "CaseRate", name);
    const bool package = !name.isEmpty() && name.compare(QStringLiteral("No case rate."), Qt::CaseInsensitive) != 0;
    mshflxICD->setCellForeColor(row, caseRateDiagnosisColumns().col("CaseRate"), package ? kBlue : kRed);
}

// With saved rows, the grid is cut to its heading and one blank row, then record i fills row i
// field by field, with field j going to column j. Either way the grid is padded to ten rows.
// Without saved rows, the caption becomes "Attending Doctor:" and the per-row pass is skipped.
void frmHBPSCaseRate::LoadDiagnosisGrid()
{
    const QString idNum = gCurrentChart.admission.idNum;
    db::Recordset rs = ReadSavedDiagnoses(idNum);
    const bool bound = !rs.IsEOF();
    if (!bound) {
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
    } else {
        // Cutting to two rows and blanking row 1 drops any rows left from an earlier load.
        mshflxICD->setRows(2);
        for (int col = 0; col < mshflxICD->Cols(); ++col)
            mshflxICD->setTextMatrix(1, col, QString());
        for (int row = 1; !rs.IsEOF(); rs.MoveNext(), ++row) {
            if (row >= mshflxICD->Rows())
                mshflxICD->setRows(row + 1);
            for (int col = 0; col < mshflxICD->Cols(); ++col)
                mshflxICD->setTextMatrix(row, col, rs[col].text());
        }
    }
    // Three saved diagnoses make 4 rows, which are padded to 10; twelve make 13, which are kept.
    if (mshflxICD->Rows() <= 10)
        mshflxICD->setRows(10);
    if (!bound)
        return;
    // Each coded row gets the first case rate's shares of its ICD package. Its description is the
    // saved one, else the case-rate description when a package exists, else the plain ICD
    // description. RestoreDiagnosisRow may then replace all of this with the saved procedure's.
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        const QString code = caseRateDiagnosisColumns().text(*mshflxICD, row, "ICD");
        if (code.isEmpty())
            continue;
        const QString package = GetICDCaseRatePackage(code);
        const QString name = GetCaseRatePackageName(package);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "HospitalFee", wholeAmount(GetCaseRateHospitalFee(package, 1)));
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "ProfessionalFee", wholeAmount(GetCaseRateProfessionalFee(package, 1)));
        QString description = GetSavedICDDescription(code, idNum);
        if (description.isEmpty())
            description = package.isEmpty() ? GetICDDescription(code) : GetICDCaseRateDescription(code);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "Description", description);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "Copy", description);
        showPackageName(row, name.isEmpty() ? QStringLiteral("No case rate.") : name);
        RestoreDiagnosisRow(code, idNum, row);
    }
}

void frmHBPSCaseRate::LoadPostedProcedures()
{
    const db::Recordset rs = ReadPostedProcedures(gCurrentChart.admission.idNum);
    // With no posted procedures, flxRVS keeps whatever it held before.
    if (rs.IsEOF())
        return;
    flxRVS->setDataSource(rs);
    for (int row = 1; row < flxRVS->Rows(); ++row) {
        posted().setText(*flxRVS, row, "OperationDate",
                         ui::formatDate(ui::parseDate(posted().text(*flxRVS, row, "OperationDate")), QStringLiteral("mm/dd/yyyy")));
        // units as the scale's look-up gives them, "10" and not the server's "10.00"
        if (const QString units = posted().text(*flxRVS, row, "RUV"); !units.isEmpty())
            posted().setText(*flxRVS, row, "RUV", QString::number(units.toDouble(), 'g', 15));
    }
}

// An exact, case-sensitive match on the RVS column; row 0, the heading, is skipped.
bool frmHBPSCaseRate::IsRVSPosted(const QString &rvsCode) const
{
    for (int row = 1; row < flxRVS->Rows(); ++row)
        if (posted().text(*flxRVS, row, "RVS") == rvsCode)
            return true;
    return false;
}

// The target starts at the first row with an empty ICD code and moves down one for each procedure
// added. A procedure already present in any row's RVS cell is skipped, so loading twice adds
// nothing new.
void frmHBPSCaseRate::AddPostedProcedures()
{
    int target = 1;
    while (target < mshflxICD->Rows() && !caseRateDiagnosisColumns().text(*mshflxICD, target, "ICD").isEmpty())
        ++target;
    for (int p = 1; p < flxRVS->Rows(); ++p) {
        const QString rvs = posted().text(*flxRVS, p, "RVS");
        if (rvs.isEmpty())
            continue; // the empty row of a grid without procedures
        bool listed = false;
        for (int row = 1; row < mshflxICD->Rows() && !listed; ++row)
            listed = caseRateDiagnosisColumns().text(*mshflxICD, row, "RVS") == rvs;
        if (listed)
            continue;
        // With target 9 in a 10-row grid, the grid grows to 11 rows so a blank row follows the new
        // one.
        while (mshflxICD->Rows() < target + 2)
            mshflxICD->setRows(mshflxICD->Rows() + 1); // an empty row stays at the end
        caseRateDiagnosisColumns().setText(*mshflxICD, target, "RVS", rvs);
        caseRateDiagnosisColumns().setText(*mshflxICD, target, "Description", posted().text(*flxRVS, p, "Description"));
        caseRateDiagnosisColumns().setText(*mshflxICD, target, "RUV", posted().text(*flxRVS, p, "RUV"));
        showPackageName(target, GetRVSPackageName(rvs));
        caseRateDiagnosisColumns().setText(*mshflxICD, target, "HospitalFee", wholeAmountText(posted().text(*flxRVS, p, "HospitalFee")));
        caseRateDiagnosisColumns().setText(*mshflxICD, target, "ProfessionalFee",
                                           wholeAmountText(posted().text(*flxRVS, p, "ProfessionalFee")));
        // The ICD code is passed empty, so the tag is looked up by the procedure's RVS code.
        RestoreCaseRateTag(QString(), rvs, gCurrentChart.admission.idNum, target);
        ++target;
    }
}

// Case type "1" colours the whole row and renames the doctor caption. Case type "2" colours the
// row, enables the second doctors' grid and swaps in the second case rate's shares. Any other
// value leaves the row as it is.
void frmHBPSCaseRate::tagRow(int row, const QString &caseType, const QString &savedRvs)
{
    if (caseType == u"1") {
        for (int col = 0; col < mshflxICD->Cols(); ++col)
            mshflxICD->setCellBackColor(row, col, kFirstCaseRateColour);
        lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
    } else if (caseType == u"2") {
        for (int col = 0; col < mshflxICD->Cols(); ++col)
            mshflxICD->setCellBackColor(row, col, kSecondCaseRateColour);
        flxCaseRate2Dr->setEnabled(true);
        const QString package = savedRvs.isEmpty() ? GetICDCaseRatePackage(caseRateDiagnosisColumns().text(*mshflxICD, row, "ICD"))
                                                   : GetRVSCaseRatePackage(savedRvs);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "HospitalFee", wholeAmount(GetCaseRateHospitalFee(package, 2)));
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "ProfessionalFee", wholeAmount(GetCaseRateProfessionalFee(package, 2)));
    }
}

// Without a saved row nothing changes. When the saved procedure is still posted, its code,
// description (the saved one first), units, package name and first shares replace the diagnosis's
// before tagging. The grid's current row and column move as a side effect.
void frmHBPSCaseRate::RestoreDiagnosisRow(const QString &icdCode, const QString &idNum, int row)
{
    const std::optional<SavedCaseRateRow> saved = ReadSavedDiagnosisRow(idNum, icdCode);
    if (!saved)
        return;
    mshflxICD->setRow(row);
    if (!saved->rvs.isEmpty()) {
        if (!IsRVSPosted(saved->rvs))
            return; // the procedure was taken back: the diagnosis alone, untagged
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "RVS", saved->rvs);
        const QString description = GetSavedRVSDescription(saved->rvs, idNum);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "Description",
                                           description.isEmpty() ? GetRVSDescription(saved->rvs) : description);
        caseRateDiagnosisColumns().setText(*mshflxICD, row, "RUV", GetRVSUnit(saved->rvs));
        showPackageName(row, GetRVSPackageName(saved->rvs));
        CaseRateAmounts(row, 1);
    }
    tagRow(row, saved->caseType, saved->rvs);
    mshflxICD->setCol(caseRateDiagnosisColumns().col("ICD"));
}

// The ICD code takes precedence over the RVS code; with both empty, no tag is read.
void frmHBPSCaseRate::RestoreCaseRateTag(const QString &icdCode, const QString &rvsCode, const QString &idNum, int row)
{
    std::optional<SavedCaseRateRow> saved;
    if (!icdCode.isEmpty())
        saved = ReadSavedDiagnosisRow(idNum, icdCode);
    else if (!rvsCode.isEmpty())
        saved = ReadSavedProcedureRow(idNum, rvsCode);
    if (saved)
        tagRow(row, saved->caseType, saved->rvs);
}

// The tag is read from the ICD cell's background colour, so only rows coloured by a tag count.
// FirstCaseRatePF and SecondCaseRatePF each hold the PF of the last row with that tag, not a sum.
// Two first-tagged rows with PF 3,000 and 5,000 give lblPF 8,000 and FirstCaseRatePF 5000.
void frmHBPSCaseRate::ComputeCaseRateTotals()
{
    FirstCaseRatePF = 0;
    SecondCaseRatePF = 0;
    db::Money hospital, professional;
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        const ui::OleColor tag = mshflxICD->CellBackColor(row, caseRateDiagnosisColumns().col("ICD"));
        if (tag != kFirstCaseRateColour && tag != kSecondCaseRateColour)
            continue;
        hospital += cellValue(*mshflxICD, row, "HospitalFee");
        const db::Money pf = cellValue(*mshflxICD, row, "ProfessionalFee");
        professional += pf;
        (tag == kFirstCaseRateColour ? FirstCaseRatePF : SecondCaseRatePF) = db::toInt32(pf.toDouble());
    }
    lblHF->setText(wholeAmount(hospital));
    lblPF->setText(wholeAmount(professional));
}
