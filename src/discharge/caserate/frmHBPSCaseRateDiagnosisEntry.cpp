// Typing a diagnosis into the case-rate order's diagnosis grid.
#include "components/search/ICDCodeSearch.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "foundation/ErrorNotice.h"
#include "foundation/frmCustomMessage.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QScopeGuard>

// Only a click on the ICD column of a data row opens the editor, with the cursor at the end; any
// other click hides it.
void frmHBPSCaseRate::mshflxICD_Click()
{
    if (mshflxICD->Col() == caseRateDiagnosisColumns().col("ICD") && mshflxICD->Row() > 0) {
        PlaceDiagnosisEditor(caseRateDiagnosisColumns().col("ICD"), mshflxICD->Row());
        txtDiagEntry->setFocus();
        txtDiagEntry->end(false);
        return;
    }
    txtDiagEntry->hide();
}

// Nothing happens on the heading row or while the grid is disabled. The editor's text is selected,
// so the typed character replaces the old code.
void frmHBPSCaseRate::startDiagnosisEntry(int ascii)
{
    ui::FlexGrid &g = *mshflxICD;
    if (g.Row() < 1 || !g.isEnabled())
        return;
    g.setCol(caseRateDiagnosisColumns().col("ICD"));
    mshflxICD_Click();
    txtDiagEntry->selectAll();
    // typed into the editor as the nurse typed it, through its own keys
    QKeyEvent key(QEvent::KeyPress, QChar(char16_t(ascii)).toUpper().unicode(), Qt::NoModifier, QString(QChar(char16_t(ascii))));
    QCoreApplication::sendEvent(txtDiagEntry, &key);
}

// The cell's centre is tested against the viewport mapped into grid coordinates. An empty cell
// rectangle, or a centre outside the viewport, hides the editor.
void frmHBPSCaseRate::keepDiagnosisEditorOver()
{
    if (txtDiagEntry->isHidden())
        return;
    ui::FlexGrid &g = *mshflxICD;
    const int col = caseRateDiagnosisColumns().col("ICD");
    const QRect cell = g.cellRect(g.Row(), col);
    const QWidget *viewport = g.view()->viewport();
    const QRect inView(viewport->mapTo(&g, QPoint(0, 0)), viewport->size());
    if (cell.isEmpty() || !inView.contains(cell.center())) {
        txtDiagEntry->hide();
        return;
    }
    g.placeOver(txtDiagEntry, g.Row(), col);
}

void frmHBPSCaseRate::PlaceDiagnosisEditor(int col, int row)
{
    mshflxICD->placeOver(txtDiagEntry, row, col);
    txtDiagEntry->show();
    txtDiagEntry->setText(mshflxICD->TextMatrix(row, col));
}

void frmHBPSCaseRate::txtDiagEntry_Enter()
{
    // The scope guard enables the grid again on every return and on any exception.
    mshflxICD->setEnabled(false);
    const auto enable = qScopeGuard([this] { mshflxICD->setEnabled(true); });
    ui::FlexGrid &g = *mshflxICD;
    const int row = g.Row();
    const QString typed = txtDiagEntry->text();
    try {
        // Empty text passes on to ValidateICDCode; only one or two characters are refused here.
        if (!typed.isEmpty() && typed.size() < 3) {
            ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
            return;
        }
        if (g.Col() != caseRateDiagnosisColumns().col("ICD"))
            return;
        components::clsICDCodeSearch *search = ICDSearch();
        if (!search)
            throw db::DbError(db::DbError::General, QStringLiteral("The diagnosis-code search is not started."));
        search->clsICD.isphilhealth = true;
        if (!search->ValidateICDCode(typed, QStringLiteral("Diagnosis")))
            return;
        const QString code = search->clsICD.ICDCode;
        // The duplicate test uses the code the search settled on, not the typed text.
        if (IsDiagnosisCodeListed(code, row)) {
            ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."));
            return;
        }
        // Reset before the dialog, which receives its address and may set it.
        blnCancelled = false;
        const QString package = GetICDCaseRatePackage(code);
        // On a procedure row, the ICD description goes to Copy so the procedure's Description
        // stays.
        const bool procedure = !caseRateDiagnosisColumns().text(g, row, "RVS").isEmpty();
        const QString caseRateDescription = package.isEmpty() ? QString() : GetICDCaseRateDescription(code).trimmed();
        if (!package.isEmpty() && LoadSpecificDiagnoses(caseRateDescription, code.trimmed(), 34)) {
            // the nurse picks the specific one; OK writes it into the row
            frmSpecificDiagnosis &dialog = frmSpecificDiagnosis::instance();
            dialog.txtICD->setText(code.trimmed());
            dialog.SplitDiagnosis(caseRateDescription, code);
            dialog.setTarget(mshflxICD, &blnCancelled);
            dialog.exec();
        } else {
            caseRateDiagnosisColumns().setText(g, row, procedure ? "Copy" : "Description",
                                               package.isEmpty() ? GetICDDescription(code).trimmed() : caseRateDescription);
        }
        // A cancelled pick leaves the row's code unwritten.
        if (blnCancelled)
            return;
        // A plain diagnosis row drops its tag, the doctors' amount and its shares; a procedure row
        // keeps its amounts and tag.
        if (!procedure) {
            releaseTagDoctors(g.CellBackColor(row, caseRateDiagnosisColumns().col("ICD")));
            setRowColour(row, 0xFFFFFF); // a diagnosis typed again loses its tag
            if (!package.isEmpty()) {
                // An empty description after the pick also leaves the code unwritten.
                if (caseRateDiagnosisColumns().text(g, row, "Description").isEmpty())
                    return;
                showPackageName(row, GetCaseRatePackageName(package));
                caseRateDiagnosisColumns().setText(g, row, "HospitalFee", wholeAmount(GetCaseRateHospitalFee(package, 1)));
                caseRateDiagnosisColumns().setText(g, row, "ProfessionalFee", wholeAmount(GetCaseRateProfessionalFee(package, 1)));
            } else {
                showPackageName(row, QStringLiteral("No case rate."));
                caseRateDiagnosisColumns().setText(g, row, "HospitalFee", QString());
                caseRateDiagnosisColumns().setText(g, row, "ProfessionalFee", QString());
            }
        }
        caseRateDiagnosisColumns().setText(g, row, "ICD", code.trimmed());
        // Entering a code on the last row adds a row. Past ten rows, the grid scrolls: 11 rows
        // give TopRow 3.
        if (row == g.Rows() - 1) {
            g.setRows(g.Rows() + 1);
            if (g.Rows() > 10)
                g.setTopRow(g.Rows() - 8);
        }
        txtDiagEntry->hide();
        // The totals are computed again because a tag may have just been dropped.
        g.setCol(caseRateDiagnosisColumns().col("Description"));
        ComputeCaseRateTotals();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
