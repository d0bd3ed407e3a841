// The assessment form's list of the admission's assessments, with reprint and revoke.
#include "billing/assessment/AssessmentListData.h"
#include "billing/assessment/AssessmentSave.h"
#include "billing/assessment/AssessmentSubject.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Index of the "Assessment" column in listColumns, counting Selector as 0. It must move if that
// table's order changes.
enum ListCol { ShownLine = 5 };

} // namespace

const ui::ColumnTable &frmAssessmentClinical::listColumns()
{
    // The order of the entries gives the column numbers. Each entry holds a key, a header, a width
    // and an alignment; Selector is one unit wide with no header.
    static const ui::ColumnTable table{
        {"Selector", QString(), 1, {}},
        {"RefNum", QStringLiteral("RefNum"), 1000, Qt::AlignLeft},
        {"ItemID", QStringLiteral("ItemID"), 1000, Qt::AlignLeft}, // narrow, so that the status stays in view
        {"Dept", QStringLiteral("Dept"), 1000, Qt::AlignLeft},
        {"Qty", QStringLiteral("Qty"), 1000, Qt::AlignLeft},
        {"Assessment", QStringLiteral("Assessment"), 3000, Qt::AlignLeft},
        {"AssessNum", QStringLiteral("AssessNum"), 1000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount"), 1000, Qt::AlignLeft, ui::CellKind::Money},
        {"Department", QStringLiteral("Department"), 2500, Qt::AlignLeft},
        {"Date", QStringLiteral("Date"), 1000, Qt::AlignLeft},
        {"UserID", QStringLiteral("UserID"), 1000, Qt::AlignLeft},
        {"Status", QStringLiteral("Status"), 1000, Qt::AlignLeft},
        {"Remarks", QStringLiteral("Remarks"), 4000, Qt::AlignLeft},
    };
    return table;
}

QString frmAssessmentClinical::listCell(int row, const char *key) const
{
    // Cells are read by key, so callers never depend on column positions.
    return listColumns().text(*MSHFlexList, row, key);
}

void frmAssessmentClinical::LoadAssessmentList()
{
    try {
        // The rebuild runs inside m_picked->reload, so the line the nurse picked is found again
        // afterwards. The grid is cleared to a header plus one row, its columns are applied again,
        // and it is filled from the assessments of txtId.
        m_picked->reload([this] {
            MSHFlexList->Clear();
            MSHFlexList->setRows(2);
            listColumns().apply(*MSHFlexList);
            const db::Recordset rs = ReadAssessmentList(txtId->text());
            ui::fillList(*MSHFlexList, listColumns(), rs, {}, QString());
            // the shown line stands for the amount; the number is read by its key, shown once
            MSHFlexList->setColWidth(ShownLine, gIsShowAmount ? 3000 : 0);
            MSHFlexList->setColWidth(listColumns().col("RefNum"), 0);
            const bool any = !rs.isEmpty();
            txtMessage->setVisible(!any);
            MSHFlexList->setEnabled(any);
            if (any) {
                cmdOption[1]->setVisible(true);
                MSHFlexList->setRow(1);
            }
        });
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmAssessmentClinical::listRowClicked()
{
    // Reprint is enabled only while charge slips are printed; Revoke is enabled on every click,
    // undoing its disabling after a revoke.
    cmdOption[0]->setEnabled(gIsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
}

void frmAssessmentClinical::Reprint()
{
    // key gets no value when the picked line is no longer in the list; row then becomes 0 and
    // nothing happens.
    const std::optional<QString> picked = m_picked->key(AssessmentGoneText());
    const int row = picked ? MSHFlexList->Row() : 0;
    if (row < 1 || listCell(row, "AssessNum").isEmpty())
        return;
    const QString revoked = QStringLiteral("Can't reprint this asssessment! It is already been REVOKED.");
    if (listCell(row, "Status").trimmed().toUpper() == QLatin1String("REVOKED")) {
        ui::Notify(revoked, ui::Icon::Warning);
        return;
    }
    // Validation is asked again until it succeeds; answering No ends the reprint.
    while (!ValidateUser())
        if (!ui::Ask(QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?"),
                     ui::Icon::Information))
            return;
    const QString number = listCell(row, "AssessNum").trimmed();
    std::vector<std::pair<QString, QString>> lines;
    // One assessment can take several list lines, so every line with the same AssessNum adds its
    // Dept and Remarks. When AssessmentRemarksPerColumn is on, the remarks stay empty.
    for (int r = 1; r < MSHFlexList->Rows(); ++r)
        if (listCell(r, "AssessNum").trimmed() == number)
            lines.emplace_back(listCell(r, "Dept"), listCell(r, "Remarks"));
    const QString remarks = gParameters().AssessmentRemarksPerColumn() ? QString() : SlipRemarks(lines);
    // the status as it is now, not as the list read it
    if (!PrepareListedReprint(txtId->text(), *picked, number, revoked, [this] { LoadAssessmentList(); }))
        return;
    try {
        QVariantList values = AssessmentSlipParameters({number, txtPatient->text(), txtPno->text(), txtAge->text(), txtSex->text(),
                                                        txtRoom->text(), txtId->text(), txtDoctor2->text()},
                                                       QStringLiteral("REPRINTED COPY"), remarks);
        // Slip parameters 8 and 9 both take the picked row's listed Date.
        values[8] = values[9] = listCell(row, "Date").trimmed();
        ShowAssessmentSlip(QStringLiteral("Reprint Assessment Slip"), values);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmAssessmentClinical::Revoke()
{
    // the line the nurse sees picked now, whatever reloads came since her click
    const std::optional<QString> picked = m_picked->key(AssessmentGoneText());
    const int row = picked ? MSHFlexList->Row() : 0;
    if (row < 1 || listCell(row, "AssessNum").trimmed().isEmpty())
        return;
    // the whole assessment goes, so the question names every line of it
    if (RevokeListedAssessment(*MSHFlexList, listColumns(), {"AssessNum", "Dept", "ItemID", "Amount"}, txtId->text(),
                               listCell(row, "AssessNum"), listCell(row, "AssessNum").trimmed(), listCell(row, "Status").trimmed().toUpper(),
                               {QStringLiteral("Can't revoke this assessment! It is already been REVOKED."),
                                QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.")},
                               [this] { LoadAssessmentList(); }))
        cmdOption[1]->setEnabled(false);
}
