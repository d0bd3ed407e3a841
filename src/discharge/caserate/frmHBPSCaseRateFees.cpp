// The doctors' fee grids of the case-rate order: loading and the duplicate rule.
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

namespace {

using ui::kBlue;

// The doctor code in a row's ID cell.
QString code(const ui::FlexGrid &g, int row) { return doctorFeeColumns().text(g, row, "ID"); }

// Colours the text of a row's three cells.
void colourRow(ui::FlexGrid &g, int row, ui::OleColor c)
{
    for (const char *key : {"ID", "Name", "Amount"})
        g.setCellForeColor(row, doctorFeeColumns().col(key), c);
}

} // namespace

// Saved fees take precedence. Each grid is bound to its saved recordset: an empty case type for
// other doctors, "1" and "2" for the case-rate grids. A grid whose recordset is empty is left as
// it is. Without saved fees, default doctors are seeded instead: AttendingDr1 goes to the first
// case-rate grid and every other column to the other-doctors grid. Additional doctors are then
// appended.
void frmHBPSCaseRate::LoadFeeGrids()
{
    const QString idNum = gCurrentChart.admission.idNum.trimmed();
    if (HasSavedFees(idNum)) {
        const std::pair<ui::FlexGrid *, QString> grids[] = {
            {mshflxPF, QString()}, {flxCaseRate1Dr, QStringLiteral("1")}, {flxCaseRate2Dr, QStringLiteral("2")}};
        for (const auto &[g, caseType] : grids) {
            const db::Recordset rs = ReadSavedFees(idNum, caseType);
            if (rs.IsEOF())
                continue;
            g->setDataSource(rs);
            for (int row = 1; row < g->Rows(); ++row) {
                if (code(*g, row) == gAttendingDoctorCode)
                    colourRow(*g, row, kBlue);
                const QString amount = doctorFeeColumns().text(*g, row, "Amount");
                // an amount entered as "0" is kept as 0 and shown so again
                const bool zero = !amount.isEmpty() && db::Money::parse(amount) == db::Money();
                doctorFeeColumns().setText(*g, row, "Amount", zero ? QStringLiteral("0") : wholeAmountText(amount));
            }
        }
        // Saved fees and default doctors are never mixed.
        return;
    }
    for (const DefaultDoctor &d : ReadDefaultDoctors(idNum)) {
        if (d.column == u"AttendingDr1")
            AddDefaultDoctor(d.code, d.name, *flxCaseRate1Dr, CaseRate1);
        else
            AddDefaultDoctor(d.code, d.name, *mshflxPF, OtherDoctors);
    }
    LoadAdditionalDoctors();
}

void frmHBPSCaseRate::AddDefaultDoctor(const QString &id, const QString &name, ui::FlexGrid &grid, GridKind kind)
{
    // The target is the first row with an empty code, scanning rows 1 to 30. The grid grows by one
    // row whenever the scan reaches its end. With rows 1 and 2 filled and Rows() at 3, the target
    // is 3 and Rows() becomes 4.
    int target = 1;
    for (int row = 1; row <= 30 && row < grid.Rows() && !code(grid, row).isEmpty(); ++row) {
        target = row + 1;
        if (target >= grid.Rows())
            grid.setRows(grid.Rows() + 1);
    }
    if (IsDoctorListed(id, target, kind)) {
        // A duplicate removes the target row, but only while more than one data row would remain.
        if (grid.Rows() > 2)
            grid.RemoveItem(target);
        return;
    }
    if (id == gAttendingDoctorCode)
        colourRow(grid, target, kBlue);
    doctorFeeColumns().setText(grid, target, "ID", id);
    doctorFeeColumns().setText(grid, target, "Name", name);
    doctorFeeColumns().setText(grid, target, "Amount", QString());
    grid.setCol(doctorFeeColumns().col("ID"));
}

void frmHBPSCaseRate::LoadAdditionalDoctors()
{
    db::Recordset rs = ReadAdditionalDoctors(gCurrentChart.admission.idNum.trimmed());
    for (; !rs.IsEOF(); rs.MoveNext())
        AddOtherDoctor(rs["ID"].text(), rs["Name"].text());
}

void frmHBPSCaseRate::AddOtherDoctor(const QString &id, const QString &name)
{
    // A row is always appended first. It is then filled, or removed again for a duplicate; the
    // amount is left untouched.
    mshflxPF->setRows(mshflxPF->Rows() + 1);
    const int row = mshflxPF->Rows() - 1;
    if (!IsDoctorListed(id, row, OtherDoctors)) {
        doctorFeeColumns().setText(*mshflxPF, row, "ID", id);
        doctorFeeColumns().setText(*mshflxPF, row, "Name", name);
    } else if (mshflxPF->Rows() > 2) {
        mshflxPF->RemoveItem(row);
    }
}

// Codes are compared case-insensitively. Empty and "0" codes never match, so any number of
// code-less doctors may be listed. The skipped row applies only to the grid of the caller's kind;
// the other-doctors grid is checked against both case-rate grids and they against it.
bool frmHBPSCaseRate::IsDoctorListed(const QString &id, int row, GridKind kind) const
{
    const std::pair<const ui::FlexGrid *, GridKind> grids[] = {
        {mshflxPF, OtherDoctors}, {flxCaseRate1Dr, CaseRate1}, {flxCaseRate2Dr, CaseRate2}};
    for (const auto &[g, gridKind] : grids) {
        // one doctor may stand under both case rates
        if ((kind == CaseRate1 && gridKind == CaseRate2) || (kind == CaseRate2 && gridKind == CaseRate1))
            continue;
        // The scan starts at row 0, so the header row is compared too.
        for (int r = 0; r < g->Rows(); ++r) {
            if (gridKind == kind && r == row)
                continue;
            const QString listed = code(*g, r);
            if (!listed.isEmpty() && listed != u"0" && listed.toUpper() == id.toUpper())
                return true;
        }
    }
    return false;
}
