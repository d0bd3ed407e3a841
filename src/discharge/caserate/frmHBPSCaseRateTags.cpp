// The diagnosis menu of the case-rate order: tagging the PHIC first and second case rates.
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "discharge/caserate/frmSpecificProcedure.h"
#include "foundation/frmCustomMessage.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace {

// Untagged background. A row's back colour is the only record of its tag, so the tag code compares
// cell colours with this and with the two case-rate colours.
constexpr ui::OleColor kWhite = 0xFFFFFF;

} // namespace

// Paints every column of the row, so whichever column is read later shows the same tag: the tag
// methods read the ICD column and the menu reads the Description column.
void frmHBPSCaseRate::setRowColour(int row, ui::OleColor c)
{
    for (int col = 0; col < mshflxICD->Cols(); ++col)
        mshflxICD->setCellBackColor(row, col, c);
}

// Empties Amount on each doctor row from 1 down; row 0 is not touched.
void frmHBPSCaseRate::clearAmounts(ui::FlexGrid &doctors)
{
    for (int row = 1; row < doctors.Rows(); ++row)
        doctorFeeColumns().setText(doctors, row, "Amount", QString());
}

// Undoes the doctor side of a tag by its colour. First case rate puts the label back and empties
// row 1's amount; second case rate disables its doctor grid and empties row 1's amount; any other
// colour does nothing.
void frmHBPSCaseRate::releaseTagDoctors(ui::OleColor tag)
{
    if (tag == kFirstCaseRateColour) {
        lblCase1->setText(QStringLiteral("Attending Doctor:"));
        doctorFeeColumns().setText(*flxCaseRate1Dr, 1, "Amount", QString());
    }
    if (tag == kSecondCaseRateColour) {
        flxCaseRate2Dr->setEnabled(false);
        doctorFeeColumns().setText(*flxCaseRate2Dr, 1, "Amount", QString());
    }
}

// Right-click menu of a diagnosis row; other buttons and the heading row (row 0 or less) are
// ignored. The clicked row becomes the grid's current row before anything else, which the
// description dialogs rely on when they write back.
void frmHBPSCaseRate::mshflxICD_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    txtDiagEntry->hide();
    mshflxICD->setFocus();
    const int m = mshflxICD->MouseRow();
    if (m <= 0)
        return;
    mshflxICD->setRow(m);
    // A value that no case below handles, so unless a menu action changes it, closing the menu
    // only resets the column and recomputes totals.
    gDiagnosisMenuAction = 5;
    if (caseRateDiagnosisColumns().text(*mshflxICD, m, "Description").isEmpty())
        return; // a blank row
    const QString caseRate = caseRateDiagnosisColumns().text(*mshflxICD, m, "CaseRate");
    // Tagging is offered only for a real package. For example "" and "no case rate." (compared
    // case-insensitively) both give false, while any other text gives true.
    const bool package = !caseRate.isEmpty() && caseRate.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0;
    mnuCase1->setVisible(package);
    mnuCase2->setVisible(package);
    mnuEdit->setVisible(!caseRateDiagnosisColumns().text(*mshflxICD, m, "ICD").isEmpty());
    mnuEditRVS->setVisible(!caseRateDiagnosisColumns().text(*mshflxICD, m, "RVS").isEmpty());
    const ui::OleColor tag = mshflxICD->CellBackColor(m, caseRateDiagnosisColumns().col("Description"));
    // Untag is offered only while the row carries one of the two tag colours.
    mnuUntag->setVisible(tag == kFirstCaseRateColour || tag == kSecondCaseRateColour);
    // by the menu key the menu opens over the row rather than where the pointer rests
    const bool byMouse = mshflxICD->cellRect(m, 1).contains(mshflxICD->mapFromGlobal(QCursor::pos()));
    mnuPop->exec(byMouse ? QCursor::pos() : mshflxICD->mapToGlobal(mshflxICD->cellRect(m, 1).center()));
    // the keys go on in the grid, the form in front again
    activateWindow();
    mshflxICD->setFocus(Qt::PopupFocusReason);
    // The entry boxes are hidden again after the menu has run.
    for (QLineEdit *e : {txtEntry, txtCase1Dr, txtCase2Dr})
        e->hide();
    switch (gDiagnosisMenuAction) {
    case 0:
        tagFirstCaseRate(m);
        break;
    case 1:
        tagSecondCaseRate(m);
        break;
    case 2:
        untagDiagnosis(m);
        break;
    case 3:
        editICDDescription(m);
        break;
    case 4:
        editRVSDescription(m);
        // The RVS edit returns early, so it skips resetting the column and recomputing the totals
        // that every other choice reaches.
        return;
    default:
        break;
    }
    mshflxICD->setCol(caseRateDiagnosisColumns().col("ICD"));
    ComputeCaseRateTotals();
}

// Fills the diagnosis dialog for row m and runs it modally; its OK writes the grid's current row,
// which mouse-down set to m.
void frmHBPSCaseRate::editICDDescription(int m)
{
    const QString code = caseRateDiagnosisColumns().text(*mshflxICD, m, "ICD").trimmed();
    frmSpecificDiagnosis &dialog = frmSpecificDiagnosis::instance();
    dialog.txtICD->setText(code);
    // A row with an RVS shows its Copy column as the final text, since its Description may hold
    // the procedure. Any other row shows its Description.
    dialog.txtFinal->setPlainText((caseRateDiagnosisColumns().text(*mshflxICD, m, "RVS").isEmpty()
                                       ? caseRateDiagnosisColumns().text(*mshflxICD, m, "Description")
                                       : caseRateDiagnosisColumns().text(*mshflxICD, m, "Copy"))
                                      .trimmed());
    // A code with a case-rate package gets its case-rate description split into choices; otherwise
    // the list holds the single catalogue description.
    if (!GetICDCaseRatePackage(code).isEmpty())
        dialog.SplitDiagnosis(GetICDCaseRateDescription(code).trimmed(), code);
    else
        dialog.SetDiagnosis(GetICDDescription(code).trimmed());
    dialog.setTarget(mshflxICD, &blnCancelled);
    dialog.exec();
}

// Same pattern for a procedure: the catalogue text is shown for reference, the row's description
// is edited, and the cursor is put at its end.
void frmHBPSCaseRate::editRVSDescription(int m)
{
    const QString rvs = caseRateDiagnosisColumns().text(*mshflxICD, m, "RVS").trimmed();
    frmSpecificProcedure &dialog = frmSpecificProcedure::instance();
    dialog.txtRVS->setText(rvs);
    dialog.txtOriginalProcedure->setText(GetRVSDescription(rvs));
    dialog.txtProcedure->setPlainText(caseRateDiagnosisColumns().text(*mshflxICD, m, "Description").trimmed());
    dialog.txtProcedure->moveCursor(QTextCursor::End);
    dialog.setTarget(mshflxICD, &blnCancelled);
    dialog.exec();
}

// Gives row m the first case rate. Any other row not tagged second, including a previous first, is
// repainted white and recomputed as plain, so at most one first tag remains.
void frmHBPSCaseRate::tagFirstCaseRate(int m)
{
    for (int i = 1; i < mshflxICD->Rows(); ++i) {
        const ui::OleColor c = mshflxICD->CellBackColor(i, caseRateDiagnosisColumns().col("ICD"));
        if (i == m) {
            // The doctor amounts are wiped only when the tag actually changes. Re-tagging the same
            // row keeps them.
            if (c != kFirstCaseRateColour)
                clearAmounts(*flxCaseRate1Dr);
            // Taking over a second-tagged row releases the second case rate's doctors.
            if (c == kSecondCaseRateColour) {
                flxCaseRate2Dr->setEnabled(false);
                clearAmounts(*flxCaseRate2Dr);
            }
            setRowColour(m, kFirstCaseRateColour);
            lblCase1->setText(QStringLiteral("Case Rate1 Doctor:"));
            CaseRateAmounts(m, 1);
        } else if (c != kSecondCaseRateColour) {
            setRowColour(i, kWhite);
            CaseRateAmounts(i, 1);
        }
    }
}

// The package checked is the RVS's when the row has one, otherwise the ICD's.
void frmHBPSCaseRate::tagSecondCaseRate(int m)
{
    const QString rvs = caseRateDiagnosisColumns().text(*mshflxICD, m, "RVS");
    const bool allowed = AllowsSecondCaseRate(rvs.isEmpty() ? GetICDCaseRatePackage(caseRateDiagnosisColumns().text(*mshflxICD, m, "ICD"))
                                                            : GetRVSCaseRatePackage(rvs));
    for (int i = 1; i < mshflxICD->Rows(); ++i) {
        const ui::OleColor c = mshflxICD->CellBackColor(i, caseRateDiagnosisColumns().col("ICD"));
        if (i == m) {
            // Rows above m were already handled before the loop reaches m, so on refusal those
            // untagged rows have been repainted and recomputed; an existing second tag among them
            // is spared because `allowed` is false.
            if (!allowed) {
                ShowCustomMessage(QStringLiteral("Case rate ") + caseRateDiagnosisColumns().text(*mshflxICD, m, "CaseRate").toUpper()
                                  + QStringLiteral(" is not allowed for PHIC Second Case Rate."));
                return;
            }
            if (c != kSecondCaseRateColour) {
                flxCaseRate2Dr->setEnabled(true);
                clearAmounts(*flxCaseRate2Dr);
            }
            if (c == kFirstCaseRateColour) {
                lblCase1->setText(QStringLiteral("Attending Doctor:"));
                clearAmounts(*flxCaseRate1Dr);
            }
            setRowColour(m, kSecondCaseRateColour);
            CaseRateAmounts(m, 2);
        } else if (c != kFirstCaseRateColour && !(c == kSecondCaseRateColour && !allowed)) {
            setRowColour(i, kWhite);
            CaseRateAmounts(i, 1);
        }
    }
}

void frmHBPSCaseRate::untagDiagnosis(int m)
{
    // The doctors are released before repainting, because the colour is what tells which tag to
    // undo.
    releaseTagDoctors(mshflxICD->CellBackColor(m, caseRateDiagnosisColumns().col("ICD")));
    setRowColour(m, kWhite);
    CaseRateAmounts(m, 1);
}
