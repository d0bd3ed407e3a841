/*
 * Fills the chart's nurse-activity page from the NurseActivityData reads and runs the cancellation
 * of a pending request. Get_CanPenProc is the full reload. It re-lays and refills the pending grid
 * inside the kept selection's reload, fills the processed and results grids in turn, and finishes
 * with the assessment list. Reload_PendingRequests repeats only the pending part, in the narrow
 * layout. Cells are read by column name through a freshly built RequestColumns table, so the names
 * used to read must match the ones applied. A double-click on the pending grid goes through
 * cancelPendingRequest, and a true result from it leads to a full reload.
 */
#include "chart/requests/NurseActivityTab.h"
#include "chart/requests/NurseActivityData.h"
#include "chart/reports/StationReports.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const char *kDescription = "ITEM DESCRIPTION";
const char *kDepartment = "DEPT";
const char *kRequestNum = "RequestNum";
const char *kItemCode = "Code";
const QString kRequestGone = QStringLiteral("The request you selected is no longer pending. Nothing was cancelled.");

// Rounds a width share to the nearest twip. For example, share(5685, 13) is 437.3 and gives 437,
// and share(5685, 5) gives 1137.
int share(int twips, int parts)
{
    return int(std::lround(double(twips) / parts));
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

} // namespace

// Fixed widths sit beside shares of W. With the pending width 5685, QTY, DEPT and Code get 437
// each and REQUESTED BY gets 1137. PendingReload gives the four process and result columns zero
// width and makes Code 200 wider, 637 here.
ui::ColumnTable NurseActivityTab::RequestColumns(bool pending, Layout layout, int W)
{
    const bool narrow = layout == Layout::PendingReload;
    const int first = 1; // the fixed column
    std::vector<ui::GridColumn> columns = {
        {"", QString(), first, {}},
        {kDescription, QStringLiteral("ITEM DESCRIPTION"), first + 3000, {}},
        {"QTY", QStringLiteral("QTY"), share(W, 13), {}},
        {kDepartment, QStringLiteral("DEPT"), share(W, 13), {}},
        {"Request Date/Time", QStringLiteral("REQUEST DATE/TIME"), first + 2000, {}},
        {kItemCode, QStringLiteral("Code"), share(W, 13) + (narrow ? 200 : 0), {}},
        {"REQUESTED BY", QStringLiteral("REQUESTED BY"), share(W, 5), {}},
        {"PROCESS DATE/TIME", QStringLiteral("PROCESS DATE/TIME"), narrow ? 0 : first + 2000, {}},
        {"PROCESSED BY", QStringLiteral("PROCESSED BY"), narrow ? 0 : share(W, 5), {}},
        {"RESULT DATE/TIME", QStringLiteral("RESULT DATE/TIME"), narrow ? 0 : first + 2000, {}},
        {"RESULT BY", QStringLiteral("RESULT BY"), narrow ? 0 : share(W, 5), {}},
        {"Remarks", QStringLiteral("REMARKS"), first + 3000, {}},
    };
    // The request number is appended only for the pending grid, giving it 13 columns against the
    // others' 12. The kept selection and requestSubject find it by name.
    if (pending)
        columns.push_back({kRequestNum, QString(), 1000, {}});
    return ui::ColumnTable(std::move(columns));
}

const ui::ColumnTable &NurseActivityTab::EmptyRequestColumns()
{
    // Each column as wide as its heading: the blanks make the description and date wide.
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), -1, {}},
        {kDescription, QStringLiteral("ITEM DESCRIPTION") + QString(37, u' '), -1, Qt::AlignLeft},
        {"QTY", QStringLiteral("QTY"), -1, {}},
        {kDepartment, QStringLiteral("DEPT"), -1, {}},
        {"DATE/TIME", QStringLiteral("DATE/TIME") + QString(21, u' '), -1, Qt::AlignLeft},
        {"Code", QStringLiteral("Code"), -1, Qt::AlignLeft},
    };
    return table;
}

// The columns of width 0 stay in the grid but out of sight. AMOUNT is 3000 wide only when
// showAmount is set, and hidden the same way otherwise.
ui::ColumnTable NurseActivityTab::AssessmentColumns(bool showAmount)
{
    return ui::ColumnTable{
        {"", QString(), 1, {}},          {"RefNum", QString(), 0, {}},     {"IDNum", QString(), 0, {}},
        {"DATE", QString(), 1000, {}},   {"RevenueID", QString(), 0, {}},  {"AMOUNT", QString(), showAmount ? 3000 : 0, {}},
        {"ItemID", QString(), 0, {}},    {"AssessType", QString(), 0, {}}, {"DEPARTMENT", QString(), 2500, {}},
        {"STATUS", QString(), 1000, {}}, {"UserID", QString(), 0, {}},     {"OR NUMBER", QString(), 1000, {}},
    };
}

NurseActivityTab::NurseActivityTab(QLineEdit *txtId, QProgressBar *meter, QWidget *parent)
    : QWidget(parent), m_txtId(txtId), m_meter(meter)
{
    setObjectName(QStringLiteral("NurseActivityTab"));
    for (int i = 0; i < 3; ++i) {
        mshflexProcessed[i] = new ui::FlexGrid(this);
        mshflexProcessed[i]->setObjectName(QStringLiteral("mshflexProcessed_%1").arg(i));
        mshflexProcessed[i]->setSelectionMode(ui::FlexGrid::Selection::ByRow);
        mshflexProcessed[i]->setEnabled(false);
        connect(mshflexProcessed[i], &ui::FlexGrid::DblClick, this, [this, i] { dblClick(i); });
    }
    // A pending line is identified as "request number/item code", so the pick can be found again
    // after the rows are re-read. A row with a blank request number yields an empty key. The
    // standard table is enough here because the narrow one has the same column names.
    m_picked = new ui::KeptSelection(*mshflexProcessed[1], [this](int row) {
        const ui::ColumnTable columns = RequestColumns(true, Layout::Standard, kPendingGridTwips);
        const QString number = columns.text(*mshflexProcessed[1], row, kRequestNum).trimmed();
        return number.isEmpty() ? number : number + u'/' + columns.text(*mshflexProcessed[1], row, kItemCode).trimmed();
    });
    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    fraAssessment = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraAssessment->setObjectName(QStringLiteral("fraAssessment"));
    auto *frame = new QVBoxLayout(fraAssessment);
    frame->addWidget(mshflexList);
    frame->addWidget(txtMessage);

    const char *labels[] = {"Pending Requests Current Station", "Pending Requests All Station"};
    const char *tips[] = {"View All Pending Request in current Station", "View All Pending Request in All Station"};
    auto *icons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = new QPushButton(QLatin1String(labels[i]), this);
        imgPendingRequest[i]->setObjectName(QStringLiteral("imgPendingRequest_%1").arg(i));
        imgPendingRequest[i]->setToolTip(QLatin1String(tips[i]));
        imgPendingRequest[i]->setFlat(true);
        connect(imgPendingRequest[i], &QPushButton::clicked, this, [this, i] { printPending(i); });
        icons->addWidget(imgPendingRequest[i]);
    }
    cmdView_0 = new QPushButton(QStringLiteral("Refresh"), this);
    cmdView_0->setObjectName(QStringLiteral("cmdView_0"));
    connect(cmdView_0, &QPushButton::clicked, this, [this] {
        try {
            Get_CanPenProc();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    });

    auto *grid = new QGridLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("List of Processed Requests"), this));
    left->addWidget(mshflexProcessed[0], 2);
    left->addWidget(heading(QStringLiteral("List of Exams with Results"), this));
    left->addWidget(mshflexProcessed[2], 2);
    left->addWidget(fraAssessment, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("List of Pending Requests"), this));
    right->addWidget(mshflexProcessed[1], 2);
    right->addLayout(icons);
    stationReports = new StationReportsList(txtId, this);
    right->addWidget(stationReports, 2);
    right->addWidget(cmdView_0, 0, Qt::AlignRight);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);

    for (int i = 0; i < 3; ++i)
        layOut(*mshflexProcessed[i], i == 1, Layout::Standard);
    AssessmentColumns(gIsShowAmount).apply(*mshflexList);
}

// The grid is emptied down to a heading row and one blank row before the table is applied. The
// width is the designed width of either the pending grid or the left grids.
void NurseActivityTab::layOut(ui::FlexGrid &grid, bool pending, Layout layout)
{
    grid.Clear();
    grid.setRows(2);
    RequestColumns(pending, layout, pending ? kPendingGridTwips : kLeftGridTwips).apply(grid);
}

void NurseActivityTab::Get_CanPenProc()
{
    // A layout measures every heading: each processed list takes one, for what it gets, and
    // is only emptied until then, so nothing of the last load stays. A failing read leaves
    // those not loaded yet in the standard layout.
    ui::FlexGrid *const processed[] = {mshflexProcessed[0], mshflexProcessed[2]};
    for (ui::FlexGrid *grid : processed) {
        grid->Clear();
        grid->setRows(2);
    }
    size_t next = 0; // the first processed list not loaded
    try {
        m_picked->reload([this] {
            layOut(*mshflexProcessed[1], true, Layout::Standard);
            loadPending(Layout::Standard);
        });
        // Kind "1" fills the processed list and "3" the results list, in that order, so next both
        // counts the lists loaded and indexes the one being loaded.
        for (const char *kind : {"1", "3"}) {
            loadProcessed(*processed[next], QLatin1String(kind));
            ++next;
        }
    } catch (...) {
        // If the pending reload throws, next is still 0 and both processed lists get their
        // headings back. If kind "3" fails, only the results list does. The exception then reaches
        // the caller.
        for (size_t i = next; i < std::size(processed); ++i)
            layOut(*processed[i], false, Layout::Standard);
        throw;
    }
    // This is reached only when every request read succeeded; after an error the assessment list
    // keeps the previous load.
    loadAssessments();
}

void NurseActivityTab::Reload_PendingRequests()
{
    m_picked->reload([this] {
        layOut(*mshflexProcessed[1], true, Layout::PendingReload);
        loadPending(Layout::PendingReload);
    });
}

// The layout argument is unused because the caller has already laid the grid out.
void NurseActivityTab::loadPending(Layout)
{
    ui::FlexGrid &grid = *mshflexProcessed[1];
    // The count is reset before the read, so a failing read leaves HasPendingRequests false rather
    // than keeping the previous admission's count.
    m_pendingCount = 0;
    // a pick of another baby's request must not survive the chart being re-targeted
    if (m_txtId->text() != m_listedId) {
        m_picked->forget();
        m_listedId = m_txtId->text();
    }
    db::Recordset rs = ReadNurseRequests(m_txtId->text(), QStringLiteral("2"));
    m_pendingCount = rs.RecordCount();
    if (rs.IsEOF()) {
        grid.setEnabled(false);
    } else {
        grid.setDataSource(rs);
        grid.setEnabled(true);
    }
    rs.Close();
}

// With no rows, the grid takes the six-column empty heading format and is disabled. Otherwise it
// is laid out afresh and bound with its headings kept.
void NurseActivityTab::loadProcessed(ui::FlexGrid &grid, const QString &kind)
{
    db::Recordset rs = ReadNurseRequests(m_txtId->text(), kind);
    if (rs.IsEOF()) {
        grid.setFormatString(EmptyRequestColumns().layout());
        grid.setRows(2);
        grid.setEnabled(false);
        return;
    }
    layOut(grid, false, Layout::Standard);
    grid.setEnabled(true);
    // One grid row per record, by position: a record without a description keeps its row.
    grid.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    // After binding, this walk only drives the chart's meter. Each record sets the meter to its
    // position as a share of the count: position 2 of 8 gives 25, and 8 of 8 gives 100.
    for (; !rs.IsEOF(); rs.MoveNext())
        m_meter->setValue(int(double(rs.AbsolutePosition()) / rs.RecordCount() * 100));
    rs.Close();
}

// The columns are re-applied on each load so that a change of gIsShowAmount takes effect. The "No
// Assessment Entered" box shows only for an empty read; otherwise the first data row is selected.
void NurseActivityTab::loadAssessments()
{
    mshflexList->Clear();
    mshflexList->setRows(2);
    AssessmentColumns(gIsShowAmount).apply(*mshflexList);
    db::Recordset rs = ReadAssessmentStatus(m_txtId->text());
    mshflexList->setDataSource(rs);
    const bool none = rs.RecordCount() == 0;
    txtMessage->setVisible(none);
    if (!none)
        mshflexList->setRow(1);
    rs.Close();
}

// On the pending grid with pending lines, a refused or abandoned cancellation returns without a
// reload. Every other double-click, on any grid, simply reloads the page.
void NurseActivityTab::dblClick(int index)
{
    if (index == 1 && m_pendingCount > 0 && !cancelPendingRequest())
        return;
    try {
        Get_CanPenProc();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Rows are scanned from 1, past the heading row, keeping every row with the picked row's request
// number. A two-line request thus adds two codes to items and gives a subject like "request N
// (DEPT CODE DESCRIPTION, qty 1; DEPT CODE DESCRIPTION, qty 2)". Items is appended to, so the
// caller passes it empty.
RevokeSubject NurseActivityTab::requestSubject(int row, QStringList &items) const
{
    // the revoke takes every line pending under the request number, so all are named
    const ui::FlexGrid &grid = *mshflexProcessed[1];
    const ui::ColumnTable columns = RequestColumns(true, Layout::Standard, kPendingGridTwips);
    const QString number = columns.text(grid, row, kRequestNum).trimmed();
    QStringList named;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (columns.text(grid, r, kRequestNum).trimmed() != number)
            continue;
        const QString code = columns.text(grid, r, kItemCode).trimmed();
        items << code;
        named << columns.text(grid, r, kDepartment).trimmed() + u' ' + code + u' ' + columns.text(grid, r, kDescription).trimmed()
                     + QStringLiteral(", qty ") + columns.text(grid, r, "QTY").trimmed();
    }
    return RevokeSubject{QStringLiteral("request ") + number + QStringLiteral(" (") + named.join(QStringLiteral("; ")) + u')', {}};
}

// Returns true when the page should be reloaded: after a write, or when the request turned out
// blocked or changed. Returns false when the nurse was refused or backed out, so the grid stays as
// she sees it.
bool NurseActivityTab::cancelPendingRequest()
{
    ui::FlexGrid &grid = *mshflexProcessed[1];
    const ui::ColumnTable columns = RequestColumns(true, Layout::Standard, kPendingGridTwips);
    // the line the nurse sees picked now, whatever reloads came since her click
    if (!m_picked->key(kRequestGone))
        return false;
    const int row = grid.Row();
    // The laboratory lock-out is checked before the user's right, and it looks only at the
    // department of the picked line.
    if (gParameters().DisableLBCancellation() && columns.text(grid, row, kDepartment).trimmed() == QLatin1String("LB")) {
        ui::MsgBox(QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\n"
                                  "Please notify the laboratory department to do the cancellation instead."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return false;
    }
    const QString requestNum = columns.text(grid, row, kRequestNum).trimmed();
    QStringList items;
    // These item codes are what RevokeNurseRequest compares with the lines still pending. If a
    // line is processed or added after this point, the revoke writes nothing.
    const RevokeSubject subject = requestSubject(row, items);
    try {
        if (!CheckUserRight(rights::CancelRequestedExams)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access right to Cancel Requested Exams."), ui::Buttons::OK,
                       ui::Icon::Information, QStringLiteral("Notification"));
            return false;
        }
        // A blocked request returns true so that the reload shows its current state.
        if (CheckRequestCancelBlocked(requestNum))
            return true;
        if (!ConfirmRevoke(subject))
            return false;
        // The revoke below is attributed to gValidatedUserId with gValidationRemarks, which are
        // read right after this sign-in. The remarks are limited to RevokeRemarksLength, where 0
        // means any length.
        if (!SignInToRevoke(subject, QStringLiteral("Request was not cancelled! \r\nAre you sure you want to revoke ") + subject.record + u'?',
                            RevokeRemarksLength()))
            return false;
        if (RevokeNurseRequest(gCurrentChart.admission, requestNum, items, gValidatedUserId, gValidationRemarks)) {
            ui::Notify(QStringLiteral("Request ") + requestNum + QStringLiteral(" cancelled."));
        } else if (!CheckRequestCancelBlocked(requestNum)) {
            // a line was processed, revoked or added meanwhile: what was asked about no longer holds
            ui::Notify(QStringLiteral("Request ") + requestNum
                           + QStringLiteral(" was not cancelled! It changed at another station meanwhile; please look at it again."),
                       ui::Icon::Warning);
        }
    } catch (const std::exception &e) {
        // A refused database call gets the shared error notice. Any other failure goes into the
        // page's own warning, using a DbError's description or another exception's message.
        // Neither case reloads.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        if (dbError && dbError->number() == db::DbError::Refused) {
            ShowErrorNotice(e);
            return false;
        }
        ui::MsgBox(QStringLiteral("Error while cancelling request. ") + (dbError ? dbError->description() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Warning"));
        return false;
    }
    return true;
}

// Index 0 passes gStationCode for the current station's pending requests. Index 1 passes an empty
// station for all stations, with a matching title.
void NurseActivityTab::printPending(int index)
{
    try {
        OpenReport(ReportFile(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt")),
                   {index == 0 ? gStationCode : QString()});
        ShowReport(false,
                   index == 0 ? QStringLiteral("List of All Pending Requests By Station")
                              : QStringLiteral("List of All Pending Requests By All Station"),
                   false, false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
