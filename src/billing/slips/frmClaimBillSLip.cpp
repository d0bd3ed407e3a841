/*
 * Builds the claim slip list, fills it from the station's waiting slips and prints a picked one. A
 * KeptSelection wraps the grid so the pick survives reloads by its key. Printing reads that key
 * and asks for a sign-in. It then opens the report with the admission and the signed-in user. Only
 * a print that comes back marks the slips and reloads the list.
 */
#include "billing/slips/frmClaimBillSLip.h"
#include "platform/ui/LabelButtons.h"
#include "billing/slips/ClaimSlipData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/Session.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmClaimBillSLip::frmClaimBillSLip(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmClaimBillSLip"));
    setWindowTitle(QStringLiteral("Print Bill Claim Slip"));
    mshflexClaimBillSlip = new ui::FlexGrid(this);
    mshflexClaimBillSlip->setObjectName(QStringLiteral("mshflexClaimBillSlip"));
    mshflexClaimBillSlip->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    mshflexClaimBillSlip->setMinimumSize(ui::twipsToPixelsX(6600, this), ui::twipsToPixelsY(3000, this));
    auto *note = new QLabel(QStringLiteral("Note :  Double-click the item to print the bill claim slip."), this);
    labelButtons = new LabelButtons(this);
    lblExit_0 = labelButtons->add(this, "lblExit_0", QStringLiteral("Close"), [this] { reject(); });
    connect(mshflexClaimBillSlip, &ui::FlexGrid::DblClick, this, &frmClaimBillSLip::PrintClaimSlip);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(lblExit_0);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(mshflexClaimBillSlip, 1);
    outer->addLayout(bottom);
    // The key is the trimmed admission, a '|' and the trimmed slip number, so two slips of one
    // admission stay apart; a row with a blank admission yields an empty key.
    m_picked = new ui::KeptSelection(*mshflexClaimBillSlip, [this](int row) {
        const QString idNum = columns().text(*mshflexClaimBillSlip, row, "IDNum").trimmed();
        return idNum.isEmpty() ? idNum : idNum + u'|' + columns().text(*mshflexClaimBillSlip, row, "ClaimSlipNo").trimmed();
    });
    // Filled at construction, so the window opens showing the slips already waiting.
    LoadClaimSlips();
}

const ui::ColumnTable &frmClaimBillSLip::columns()
{
    // the slip number and room columns hold their whole texts: a narrower column cuts them off
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"IDNum", QStringLiteral("Adm. #"), 800, Qt::AlignLeft},
        {"ClaimSlipNo", QStringLiteral("Claim Slip #"), 1300, Qt::AlignLeft},
        {"PatientName", QStringLiteral("Patient Name"), 2800, Qt::AlignLeft},
        {"RoomID", QStringLiteral("Room"), 1100, Qt::AlignLeft},
    };
    return table;
}

void frmClaimBillSLip::LoadClaimSlips()
{
    // fill runs inside the selection's reload, so the picked line is kept by its key across the
    // refill.
    m_picked->reload([this] { fill(); });
}

void frmClaimBillSLip::fill()
{
    ui::FlexGrid &g = *mshflexClaimBillSlip;
    // Cleared, given its headings and set to two rows before the read, so an empty or failed read
    // leaves that bare grid disabled.
    g.Clear();
    g.setRedraw(false);
    columns().apply(g);
    g.setRows(2);
    try {
        const db::Recordset rs = ListClaimSlips(gStationCode);
        if (rs.IsEOF()) {
            g.setEnabled(false);
        } else {
            g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
            g.setEnabled(true);
        }
    } catch (const std::exception &e) {
        g.setEnabled(false);
        // Redraw is turned back on here because the early return skips the line at the end.
        g.setRedraw(true);
        ShowErrorNotice(e);
        return;
    }
    g.setRedraw(true);
}

void frmClaimBillSLip::PrintClaimSlip()
{
    // read when the command is given: the sign-in below cannot move it
    const std::optional<QString> key =
        m_picked->key(QStringLiteral("The claim slip you selected is no longer in the list. Please select it again."));
    if (!key)
        return;
    // Only the admission part of the key is used to print and mark; the slip number only tells
    // lines apart.
    const QString idNum = key->section(u'|', 0, 0);
    // A failed sign-in asks whether to go on. Yes tries the sign-in again; any other answer leaves
    // without printing.
    while (!ValidateUser())
        if (ui::MsgBox(QStringLiteral("Invalid User Login! \r\nAre you sure you want to print this bill claim slip?"), ui::Buttons::YesNo,
                       ui::Icon::Question, QStringLiteral("Confirmation"))
            != ui::Answer::Yes)
            return;
    try {
        // a report that cannot be opened leaves the slips waiting
        const QString path = ReportFile(QStringLiteral("Bill_Claim_Slip.rpt"));
        const ReportOutput &out = reportOutput();
        // The open and showToPrint functions of reportOutput are used when set; otherwise the
        // standard report functions run.
        out.open ? out.open(path, {idNum, gValidatedUserId}) : OpenReport(path, {idNum, gValidatedUserId});
        const QString caption = QStringLiteral("Print Bill Claim Slip");
        // the list is modal: the preview it opens stands over it, modal too, so the nurse can
        // print from it; only a print the spooler or the file took marks the slips printed
        const std::optional<report::PrintOutcome> printed = out.showToPrint ? out.showToPrint(caption) : ShowReportToPrint(caption);
        // No outcome marks nothing and skips the reload, so the list stays as it was.
        if (!printed) {
            ui::Notify(QStringLiteral("The bill claim slip of admission ") + idNum
                       + QStringLiteral(" was not printed. It stays in the list."));
            return;
        }
        // Marked under the signed-in user, then reloaded. A count of 0 means every slip was
        // already printed, so the nurse is told.
        const int marked = MarkClaimSlipsPrinted(idNum, gValidatedUserId);
        LoadClaimSlips();
        if (marked == 0)
            ui::Notify(QStringLiteral("The bill claim slip of admission ") + idNum
                       + QStringLiteral(" was already printed at another station."));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
