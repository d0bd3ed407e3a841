/*
 * Dialog listing what was posted to one admission, either medicines or supplies as chosen by
 * m_csr. On its first show it lays out an empty grid and loads m_idNum. The load fills the patient
 * labels, binds the drug component's list and totals it by kind. Clicking a "Returned" row enables
 * Reprint, which rebuilds that credit memo's print lines and previews the slip. Hovering a row
 * shows its Remarks as a tool tip, and the current cell is tinted as the cursor moves.
 */
#include "records/posted/frmListPosted.h"
#include "components/drugs/Drug.h"
#include "components/search/PatientInfo.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "foundation/state/Settings.h"
#include "components/CurrentUser.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/PatientInfoFrame.h"
#include "records/SheetReports.h"
#include "records/posted/PostedItemsData.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace {

const char *const kNotice = "Notification";

// Throws when the patient-info component is absent, so its callers' try blocks show an error
// notice instead.
components::clsPatient &patientInfo()
{
    components::clsPatient *p = PatientInfo();
    if (!p)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient-info component is not loaded."));
    return *p;
}

QString money(db::Money m)
{
    return m.toDisplay();
}

} // namespace

ui::ColumnTable frmListPosted::columns(bool supplies, int gridTwips)
{
    // The unit width is the grid width in twips divided by 11. For example, 11000 twips gives w =
    // 1000, so TransDate gets 1200 and IssuedBy gets 2900.
    const int w = int(std::lround(gridTwips / 11.0));
    const Qt::Alignment left = Qt::AlignLeft;
    const ui::CellKind text = ui::CellKind::Text;
    return ui::ColumnTable(std::vector<ui::GridColumn>{
        {"Selector", QString(), 1, {}},
        {"TransDate", QStringLiteral("Trans. Date "), w + 200, left, text, "Trans. Date"},
        {"RefNum", QStringLiteral("Ref. # "), w + 100, left, text, "Ref. #"},
        {"IssuedBy", QStringLiteral("Issued by "), 3 * w - 100, left, text, "Issued by"},
        {"ItemName", supplies ? QStringLiteral("Supply Name ") : QStringLiteral("Drug Name "), 3 * w - 100, left, text,
         supplies ? "Supply Name" : "Drug Name"},
        {"ItemID", supplies ? QStringLiteral("Item Code ") : QStringLiteral("Drug Code "), w, left, text, supplies ? "Item Code" : "Drug Code"},
        {"Kind", QStringLiteral("Transaction "), w + 100, left, text, "Transaction"},
        {"Quantity", QStringLiteral("Quantity "), w, left},
        {"Amount", QStringLiteral("Encoder"), w, left},
        {"ChargeSlip", QString(), w, {}, text, "Charge Slip"},
        {"Encoder", QString(), 3 * w - 100, {}},
        {"Description", QString(), 3 * w - 100, {}},
        {"Dosage", QString(), w, {}},
        {"Sequence", QString(), 0, {}, text, "SequenceNumber"},
        {"Remarks", QString(), 0, {}},
    });
}

frmListPosted::frmListPosted(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmListPosted"));

    // Each caption is paired with its index in lblPatInfo. load writes each value by these
    // indexes, for example admission number into 7 and hospital number into 0.
    fraPatInfo = PatientInfoFrame(this, {{"&Admission No.", 7}, {"Hospital No.", 0}, {"Name", 1}, {"Room No.", 4},
                                   {"Doctor", 2},         {"Station", 3},      {"Age", 5},  {"Sex", 6}},
                                  lblPatInfo.data());

    fraList = new QGroupBox(this);
    fraList->setObjectName(QStringLiteral("fraList"));
    flexMSHList = new ui::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    // the current cell reads in the tool tip's colour, not the selection's
    flexMSHList->setBackColorSel(ui::SysColor::InfoBackground);
    flexMSHList->setForeColorSel(ui::SysColor::WindowText);
    // Watching the viewport routes its tool-tip events to eventFilter.
    flexMSHList->view()->viewport()->installEventFilter(this);
    auto *listBox = new QVBoxLayout(fraList);
    listBox->addWidget(flexMSHList);

    auto *totals = new QHBoxLayout;
    // Adds a caption and a framed, right-aligned value label to the totals row, and returns the
    // value label for its field.
    const auto total = [this, totals](const char *caption, const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        totals->addWidget(new QLabel(QLatin1String(caption), this));
        totals->addWidget(l);
        return l;
    };
    lblTotalPosted = total("Total Posted:", "lblTotalPosted");
    lblTotalReturn = total("Total Returned:", "lblTotalReturn");
    lblAdjusted = total("Total Adjusted:", "lblAdjusted");
    lblTotal = total("Total:", "lblTotal");
    totals->addStretch();
    cmdPrint = ui::button(this, "cmdPrint", QStringLiteral("&Reprint CM"));
    cmdPrint->setToolTip(QStringLiteral("Print Charge Slip/Credit Memo"));
    // Reprint stays disabled until a row whose kind is Returned is clicked.
    cmdPrint->setEnabled(false);
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    totals->addWidget(cmdPrint);
    totals->addWidget(cmdClose);

    auto *box = new QVBoxLayout(this);
    box->addWidget(fraPatInfo);
    box->addWidget(fraList, 1);
    box->addLayout(totals);
    resize(1240, 600); // its list's dates, names and doses whole beside a vertical scroll bar

    connect(flexMSHList, &ui::FlexGrid::Picked, this, &frmListPosted::rowClicked);
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] { highlight(true); });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [this] { highlight(false); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmListPosted::reprint);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmListPosted::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    // Only the first show lays out and loads. Later shows keep the list as it was.
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    applyEmptyLayout();
    // m_idNum must be set before the dialog is shown. A blank value leaves the empty grid.
    if (!m_idNum.trimmed().isEmpty())
        load(m_idNum.trimmed());
}

void frmListPosted::applyEmptyLayout()
{
    const QString caption = m_csr ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    flexMSHList->Clear();
    // Two rows: the header and one blank data row.
    flexMSHList->setRows(2);
    const bool supplies = m_csr;
    // Width 0 lays out placeholder widths. The rule below recomputes them from the grid's real
    // width whenever it applies.
    columns(supplies, 0).apply(*flexMSHList);
    // the widths follow the grid's own width, once it has its real one
    flexMSHList->setWidthRule([this, supplies] {
        const ui::ColumnTable cols = columns(supplies, ui::pixelsToTwipsX(flexMSHList->width(), flexMSHList));
        for (int c = 0; c < cols.count(); ++c)
            flexMSHList->setColWidth(c, cols.at(c).twips);
    });
}

// Reads a cell by column key. The two static tables are built once at width 0, since only the key
// positions matter here.
QString frmListPosted::cell(int row, const char *key) const
{
    // the keys stand where they stand whatever the widths: one table of each kind serves
    static const ui::ColumnTable medicines = columns(false, 0), supplies = columns(true, 0);
    return (m_csr ? supplies : medicines).text(*flexMSHList, row, key);
}

void frmListPosted::load(const QString &idNum)
{
    try {
        components::clsPatient &info = patientInfo();
        // When the admission is not found, the message is shown and the labels and list keep their
        // previous contents.
        if (!info.LoadInfo(idNum)) {
            ui::MsgBox(QStringLiteral("Patient number not found."), ui::Buttons::OK, ui::Icon::Information, QLatin1String(kNotice));
            return;
        }
        for (QLabel *l : lblPatInfo)
            l->clear();
        applyEmptyLayout();
        flexMSHList->setRedraw(false);
        // Each value is shown with a leading space.
        lblPatInfo[7]->setText(u' ' + info.AdmissionNumber);
        lblPatInfo[0]->setText(u' ' + info.HospitalNumber);
        lblPatInfo[4]->setText(u' ' + info.RoomNumber + QStringLiteral(" - ") + info.Room);
        lblPatInfo[1]->setText(u' ' + info.Patientname);
        lblPatInfo[2]->setText(u' ' + info.Doctor);
        lblPatInfo[3]->setText(u' ' + info.StationID + QStringLiteral(" - ") + info.Station);
        lblPatInfo[5]->setText(u' ' + info.Age);
        lblPatInfo[6]->setText(u' ' + info.Sex.left(1));
        // The trimmed admission number is kept for reprinting credit memos.
        m_listed = info.AdmissionNumber.trimmed();
        components::DrugItem &drug = drugItem();
        const db::Recordset rs = m_csr ? drug.ListPostedCSR(m_listed, 2) : drug.ListPostedDrugs(m_listed, 2);
        // When nothing is posted, the grid keeps its blank row and the total labels are not
        // rewritten.
        if (rs.RecordCount() >= 1) {
            flexMSHList->setDataSource(rs);
            showTotals();
        }
        // Redraw is turned back on in both the normal and the error path.
        flexMSHList->setRedraw(true);
        flexMSHList->setRow(1);
        flexMSHList->setCol(1);
        highlight(true);
    } catch (const std::exception &e) {
        flexMSHList->setRedraw(true);
        ShowErrorNotice(e);
    }
}

void frmListPosted::showTotals()
{
    std::vector<std::pair<QString, QString>> lines;
    // Row 0 is the header, so summing starts at row 1.
    for (int r = 1; r < flexMSHList->Rows(); ++r)
        lines.emplace_back(cell(r, "Kind"), cell(r, "Amount"));
    const PostedTotals t = SumPostedTotals(lines);
    lblTotalPosted->setText(money(t.posted));
    lblTotalReturn->setText(money(t.returned));
    lblAdjusted->setText(money(t.adjusted));
    lblTotal->setText(money(t.net()));
}

void frmListPosted::highlight(bool on)
{
    // Fewer than two rows means there is only the header and nothing to tint.
    if (flexMSHList->Rows() < 2)
        return;
    const int row = flexMSHList->Row(), col = flexMSHList->Col();
    // EnterCell tints the current cell and LeaveCell restores the window colour, so only one cell
    // is tinted at a time.
    flexMSHList->setCellBackColor(row, col, on ? ui::SysColor::InfoBackground : ui::SysColor::Window);
    flexMSHList->setCellForeColor(row, col, ui::SysColor::WindowText);
}

bool frmListPosted::eventFilter(QObject *o, QEvent *e)
{
    if (o == flexMSHList->view()->viewport() && e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const int row = flexMSHList->view()->rowAt(help->pos().y());
        // Rows outside 1 to Rows()-1, such as the header or the -1 that rowAt gives for space
        // below the last row, show no remark.
        const QString remark = row >= 1 && row < flexMSHList->Rows() ? cell(row, "Remarks") : QString();
        if (remark.trimmed().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), remark, flexMSHList);
        // The tool-tip event is consumed whether or not a tip was shown.
        return true;
    }
    return ui::Dialog::eventFilter(o, e);
}

void frmListPosted::rowClicked()
{
    // Enabled only when the kind reads exactly "Returned" after trimming. This check is
    // case-sensitive.
    cmdPrint->setEnabled(cell(flexMSHList->Row(), "Kind").trimmed() == QLatin1String("Returned"));
}

void frmListPosted::reprint()
{
    // The button is disabled while the slip is built and re-enabled afterwards, even on error or
    // when the row was not Returned.
    cmdPrint->setEnabled(false);
    const int row = flexMSHList->Row();
    try {
        if (cell(row, "Kind").trimmed() == QLatin1String("Returned"))
            GetChargeRecords(m_listed, cell(row, "RefNum").trimmed());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    cmdPrint->setEnabled(true);
}

void frmListPosted::GetChargeRecords(const QString &idNum, const QString &refNum)
{
    // With no current user, the print lines are rebuilt under an empty user code.
    const QString user = gCurrentUser ? gCurrentUser->EmployeeCode.trimmed() : QString();
    const std::optional<CreditMemoSlipHeader> slip = RebuildCreditMemoLines(idNum, refNum, user, m_csr);
    // A memo with no lines previews nothing.
    if (!slip)
        return;
    components::clsPatient &info = patientInfo();
    // If the patient cannot be reloaded, no slip is previewed, even though the print lines were
    // already rebuilt.
    if (!info.LoadInfo(idNum))
        return;
    PreviewSheetReport(QStringLiteral("CMSlip.rpt"),
                       {info.Patientname.trimmed(), info.AdmissionNumber.trimmed(), info.RoomNumber.trimmed(),
                        info.HospitalNumber.trimmed(), slip->dispenser, slip->encoder, user, refNum, gCompany, gAddress1,
                        slip->remark},
                       QStringLiteral("Reprint Credit Memo Slip"));
}
