// Operations on the rows of the case-rate order's diagnosis grid.
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

// Empties the current row's ICD and hidden Copy cells. Only when the row has no RVS (procedure)
// does it also clear the description and fee columns, drop the case-rate tag and repaint the row
// white. Totals are recomputed in both cases.
void frmHBPSCaseRate::ClearDiagnosisRow()
{
    ui::FlexGrid &g = *mshflxICD;
    const int r = g.Row();
    caseRateDiagnosisColumns().setText(g, r, "ICD", QString());
    caseRateDiagnosisColumns().setText(g, r, "Copy", QString());
    // A row that still holds a procedure keeps its description and amounts; only its diagnosis is
    // dropped.
    if (caseRateDiagnosisColumns().text(g, r, "RVS").isEmpty()) {
        g.setCellForeColor(r, caseRateDiagnosisColumns().col("Description"), 0);
        g.setCol(caseRateDiagnosisColumns().col("ICD"));
        for (const char *key : {"Description", "RUV", "CaseRate", "HospitalFee", "ProfessionalFee", "OperationDate"})
            caseRateDiagnosisColumns().setText(g, r, key, QString());
        // The ICD cell's back colour is the row's case-rate tag, so it is read and handed on here,
        // before setRowColour below repaints the row.
        releaseTagDoctors(g.CellBackColor(r, caseRateDiagnosisColumns().col("ICD")));
        // When no second case-rate diagnosis is reported, row 1, the only doctor row of the second
        // case-rate grid, loses its ID and name.
        if (!HasSecondCaseRateDiagnosis()) {
            doctorFeeColumns().setText(*flxCaseRate2Dr, 1, "ID", QString());
            doctorFeeColumns().setText(*flxCaseRate2Dr, 1, "Name", QString());
        }
        g.setRow(r);
        setRowColour(r, 0xFFFFFF);
        g.setCol(caseRateDiagnosisColumns().col("ICD"));
    }
    // Runs for both branches; the row is set again afterwards because the steps above move the
    // grid's cursor.
    ComputeCaseRateTotals();
    g.setRow(r);
}

// Case-insensitive duplicate check over data rows from 1. Empty cells and the row being edited are
// skipped. For example, "a09" in row 3 checked as "A09" for row 3 gives false, and for row 2 gives
// true.
bool frmHBPSCaseRate::IsDiagnosisCodeListed(const QString &code, int row) const
{
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const QString listed = caseRateDiagnosisColumns().text(*mshflxICD, r, "ICD");
        if (r != row && !listed.isEmpty() && listed.toUpper() == code.toUpper())
            return true;
    }
    return false;
}

// Handles at most rows 1 to 9. The button for row i sits at index i-1, and its click passes i to
// cmdICDSearch_Click. Each pass moves the grid's current row, so the grid ends on the last row
// handled.
void frmHBPSCaseRate::PlaceDiagnosisSearchButtons()
{
    for (int i = 1; i < mshflxICD->Rows() && i <= 9; ++i) {
        mshflxICD->setRow(i);
        if (int(cmdICDSearch.size()) <= i) {
            QPushButton *b = ui::button(mshflxICD, qPrintable(QStringLiteral("cmdICDSearch_%1").arg(i)), QStringLiteral("..."));
            b->hide();
            connect(b, &QPushButton::clicked, this, [this, i] { cmdICDSearch_Click(i); });
            cmdICDSearch.push_back(b);
        }
        QPushButton *b = cmdICDSearch[size_t(i - 1)];
        b->show();
        b->raise();
        b->setEnabled(true);
    }
    laySearchButtons();
}

void frmHBPSCaseRate::laySearchButtons()
{
    // each shown element stands at the right end of its row's ICD cell
    for (size_t k = 0; k < cmdICDSearch.size() && int(k) + 1 < mshflxICD->Rows(); ++k) {
        // Button k belongs to row k+1 and is drawn only while that row exists.
        const QRect cell = mshflxICD->cellRect(int(k) + 1, caseRateDiagnosisColumns().col("ICD"));
        // A square with the cell's height as its side, flush right: for a cell with right 199 and
        // height 20, x is 180 and the button covers 180 to 199.
        cmdICDSearch[k]->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    }
}
