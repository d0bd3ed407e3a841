/*
 * Drives the modal entry window for one admission's administered medicines. It copies the chart
 * and nurse once on opening, fills the medicine list through LoadPatientMedicines, and on a pick
 * fills the issue, stock-card and administration grids. The pick sets shared state (m_drugId,
 * m_pickedDrug, m_requestNum, m_transRequestNum, m_left, m_advance) that Save, AdvanceQuantity and
 * the focus check read, and clearSelection wipes it. Every successful write, and a refusal from
 * the save, ends in Loading, which resets the window; Save and refuseOverRecord then pick the same
 * row again through pickRequest.
 */
#include "foundation/BabyBanner.h"
#include "foundation/BabyName.h"
#include "records/meds/frmAdministeredMeds.h"
#include "foundation/ErrorNotice.h"
#include "foundation/ServerClock.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "records/SheetReports.h"
#include "records/meds/frmMedQuantity.h"

#include <QShowEvent>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Display format for dates in the detail grids; reformatDates parses only the first 19 characters
// of each cell into it.
const char *const kDateTime = "mm/dd/yyyy hh:mm:ss AM/PM";

void captionColour(QCheckBox *box, quint32 colour)
{
    box->setStyleSheet(QStringLiteral("color: %1;").arg(ui::toQColor(colour).name()));
}

void background(QLineEdit *box, quint32 colour)
{
    box->setStyleSheet(QStringLiteral("background: %1;").arg(ui::toQColor(colour).name()));
}

// fill always leaves a header and one body row, so a grid counts as empty when that first body
// row's column 1 is blank, as after a read with no records.
bool hasRows(const ui::FlexGrid &g)
{
    return g.Rows() > 1 && !g.TextMatrix(1, 1).isEmpty();
}

void reformatDates(ui::FlexGrid &g, const ui::ColumnTable &table, std::initializer_list<const char *> keys)
{
    for (int r = 1; r < g.Rows(); ++r)
        for (const char *key : keys)
            table.setText(g, r, key, ui::reformatDate(table.text(g, r, key).left(19), QLatin1String(kDateTime)));
}

// Lays out the grid from its table and binds the record set when it has rows.
void fill(ui::FlexGrid &g, const ui::ColumnTable &table, const std::function<db::Recordset()> &read)
{
    g.Clear();
    table.apply(g);
    // Two rows, the header and one blank, so an empty record set still leaves the layout that
    // hasRows reads as empty.
    g.setRows(2);
    const db::Recordset rs = read();
    if (!rs.IsEOF())
        g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
}

} // namespace

// The admission, patient and nurse are copied from the globals once here; later changes to
// gCurrentChart or gValidatedUserId do not reach this window, except the nurse, which Update
// replaces.
frmAdministeredMeds::frmAdministeredMeds(QWidget *parent)
    : ui::Dialog(parent), m_idNum(gCurrentChart.admission.idNum.trimmed()), m_hospNum(gCurrentChart.admission.hospNum.trimmed()),
      m_patientName(gCurrentChart.patientName.trimmed()), m_nurse(gValidatedUserId.trimmed()), m_admission(gCurrentChart.admission)
{
    setObjectName(QStringLiteral("frmAdministeredMeds"));
    setWindowTitle(TitleForBaby(QStringLiteral("Entry for Administered Medicines"), m_patientName, m_idNum));
    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);

    lblBaby = BabyBanner(this);
    setBabyBanner(*lblBaby, m_patientName, m_idNum);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(lblBaby);
    auto *panes = new QHBoxLayout;
    // the right pane as wide as the left, so a dose's remarks show beside its other columns
    panes->addWidget(buildLeft(), 1);
    panes->addWidget(buildRight(), 1);
    outer->addLayout(panes, 1);

    connect(MSHFlexList, &ui::FlexGrid::Picked, this, &frmAdministeredMeds::PickMedicine);
    connect(mshflexMeds, &ui::FlexGrid::Picked, this, &frmAdministeredMeds::PickTransaction);
    connect(tabAdministered, &QTabWidget::tabBarClicked, this, [this](int tab) {
        if (tab == 0)
            Loading();
    });
    connect(chkOrder, &QCheckBox::toggled, this, &frmAdministeredMeds::orderTicked);
    connect(chkFromPx, &QCheckBox::toggled, this, &frmAdministeredMeds::fromPatientTicked);
    connect(chkUnusedEntry, &QCheckBox::toggled, this, &frmAdministeredMeds::unusedTicked);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmAdministeredMeds::Save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAdvQty, &QPushButton::clicked, this, &frmAdministeredMeds::AdvanceQuantity);
    connect(cmdReset, &QPushButton::clicked, this, &frmAdministeredMeds::Reset);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmAdministeredMeds::Update);
    connect(cmdUpdateUnusedMeds, &QPushButton::clicked, this, &frmAdministeredMeds::SaveUnused);
    connect(cmdPrintMedsSheet, &QPushButton::clicked, this, &frmAdministeredMeds::PrintMedicationSheet);
    txtQuantity->installEventFilter(this);

    Loading();
}

void frmAdministeredMeds::showEvent(QShowEvent *e)
{
    // as wide as the program's window, so every column of its lists shows
    const QWidget *over = ui::ownerWindow(this);
    // Only a show the program makes resizes the window; a spontaneous one from the window system
    // leaves its size as it is.
    if (!e->spontaneous() && over)
        resize(over->size().expandedTo(minimumSizeHint()));
    ui::Dialog::showEvent(e); // centred over it, and kept on its screen
}

void frmAdministeredMeds::clearSelection()
{
    // Resetting m_left makes remaining() 0, so nothing from the last pick can be weighed or saved;
    // lblMed 4 to 7 are the labels PickMedicine fills.
    m_drugId.clear();
    m_pickedDrug.clear();
    m_requestNum.clear();
    m_transRequestNum.clear();
    m_advance.reset();
    m_left = {};
    lblEquivalent->clear();
    for (int i = 4; i <= 7; ++i)
        lblMed[size_t(i)]->clear();
}

void frmAdministeredMeds::Loading()
{
    chkFromPx->setChecked(false);
    chkOrder->setChecked(false);
    // the order date reads the admission's until a medicine with an order date is picked
    if (gCurrentChart.admissionDate.isValid())
        dtpOrder->setDateTime(gCurrentChart.admissionDate);
    dtpOrder->setEnabled(false);
    txtRecievedFromPx->setText(QStringLiteral("0"));
    tabAdministered->setCurrentIndex(0);
    cmdAdvQty->setVisible(gAdmMedsAdvQty);
    cmdReset->setVisible(gAdmMedsAdvQty);
    txtRemarks->setFixedHeight(ui::twipsToPixelsY(gAdmMedsAdvQty ? 360 : 870, txtRemarks));
    // nothing of the medicine picked before may reach the next save
    clearSelection();
    gPickedEmployeeId.clear();
    gPickedEmployeeName.clear();
    txtQuantity->clear();
    txtRemarks->clear();
    ClearDetailLists();
    // The list is read after the detail grids are emptied, and LoadMedicineList disables the
    // controls when the admission has no medicine rows.
    LoadMedicineList();
    showServerTime();
    fraUnusedMeds->setEnabled(false);
    chkUnusedEntry->setChecked(false);
    txtUnused->clear();
    txtUnused->setEnabled(false);
    cmdUpdateUnusedMeds->setEnabled(false);
}

void frmAdministeredMeds::showServerTime()
{
    try {
        // GetServerDate refreshes gServerDate; on failure the notice shows and the time box keeps
        // its earlier limit and value.
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The maximum goes first, so neither the value set next nor any later entry can pass the
    // server's time.
    dtpADM->setMaximumDateTime(gServerDate);
    dtpADM->setDateTime(gServerDate);
}

void frmAdministeredMeds::LoadMedicineList()
{
    ui::FlexGrid &g = *MSHFlexList;
    try {
        fill(g, medicineColumns(), [this] { return LoadPatientMedicines(m_idNum); });
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // A failed read still falls through, so the controls follow whatever the grid holds after fill
    // cleared it.
    const bool any = hasRows(g);
    for (QWidget *w : std::initializer_list<QWidget *>{MSHFlexList, cmdOption[0], mshflexDetails, mshflexMeds, mshFlexTrans, chkFromPx,
                                                      chkOrder, cmdPrintMedsSheet})
        w->setEnabled(any);
}

void frmAdministeredMeds::ClearDetailLists()
{
    tabAdministered->setTabText(0, QString());
    for (ui::FlexGrid *g : {mshflexMeds, mshFlexTrans, mshflexDetails})
        g->Clear();
    transactionColumns().apply(*mshflexMeds);
    mshflexMeds->setRows(2);
    mshflexMeds->setColWidth(1, 1000);
    // the empty layout of the issue grid names its quantity in full and is wider
    const ui::ColumnTable &posted = postedColumns();
    posted.apply(*mshFlexTrans);
    mshFlexTrans->setRows(2);
    mshFlexTrans->setTextMatrix(0, posted.col("Qty"), QStringLiteral("Quantity"));
    for (const auto &[key, twips] : {std::pair{"TransDate", 2100}, {"IssuedBy", 2500}, {"TransactionType", 1200}, {"Qty", 900}})
        mshFlexTrans->setColWidth(posted.col(key), twips);
    detailColumns().apply(*mshflexDetails);
    mshflexDetails->setRows(2);
}

void frmAdministeredMeds::refuseQuantity(QLineEdit *box)
{
    ui::Notify(QStringLiteral("You have entered an invalid quantity."));
    if (box->isEnabled()) {
        box->setFocus();
        box->selectAll();
    }
}

void frmAdministeredMeds::markRow(ui::FlexGrid &g, int row)
{
    // Redraw is off while every body cell from column 1 is recoloured, so the grid repaints once;
    // only the picked row gets kPicked.
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c)
            g.setCellForeColor(r, c, r == row ? kPicked : ui::SysColor::WindowText);
    g.setRow(row);
    g.setRedraw(true);
    g.setFocus();
}

void frmAdministeredMeds::unlockQuantity()
{
    txtQuantity->setReadOnly(false);
    background(txtQuantity, kWhite);
}

MedicineLeft frmAdministeredMeds::figuresOf(int row) const
{
    const ui::ColumnTable &t = medicineColumns();
    const auto dose = [&](const char *key) { return db::Dose::read(t.text(*MSHFlexList, row, key)); };
    // The figures go in the order MedicineLeft takes them: description, posted Qty, Returned,
    // QtyFromPatient and Administered, each read with Dose::read from the list's text.
    return {t.text(*MSHFlexList, row, "Description").trimmed(), dose("Qty"), dose("Returned"), dose("QtyFromPatient"), dose("Administered")};
}

void frmAdministeredMeds::PickMedicine()
{
    ui::FlexGrid &g = *MSHFlexList;
    const int row = g.Row();
    // Ignores a disabled list and the header row, so a click on an empty list picks nothing.
    if (!g.isEnabled() || row < 1 || row >= g.Rows())
        return;
    const ui::ColumnTable &t = medicineColumns();
    const auto cell = [&](const char *key) { return t.text(g, row, key).trimmed(); };
    // The detail grids and the shared pick state are wiped first, so a failed read below cannot
    // leave the previous medicine's figures behind.
    ClearDetailLists();
    clearSelection();
    txtQuantity->clear();
    txtRemarks->clear();
    txtRecievedFromPx->setText(QStringLiteral("0"));
    fraUnusedMeds->setEnabled(true);

    m_requestNum = cell("RequestNum");
    m_drugId = cell("Code");
    m_left = figuresOf(row);
    lblMed[4]->setText(u' ' + m_requestNum);
    lblMed[5]->setText(u' ' + cell("Description"));
    // Shows the row's net() figure; remaining() reads left() from m_left instead.
    lblMed[6]->setText(u' ' + m_left.net().toSigned());
    lblMed[7]->setText(u' ' + cell("Administered"));
    // Replaces the 0 set above with the row's own quantity back from the patient.
    txtRecievedFromPx->setText(cell("QtyFromPatient"));
    tabAdministered->setTabText(0, QStringLiteral("Detailed Transaction of ( %1 )").arg(cell("Description")));
    // Must come before LoadItemTransactions, which reads m_pickedDrug.
    m_pickedDrug = m_drugId;
    fraEntry->setEnabled(true);
    try {
        // Both reads throw into the catch below, which skips the order date but still marks the
        // row and unlocks the quantity.
        LoadItemTransactions();
        LoadAdministrationDetails();
        const QDateTime ordered = ui::parseDate(cell("OrderDate"));
        if (ordered.isValid()) {
            // Ticking fires orderTicked, which resets the date to the admission's, so the order
            // date is set after it.
            chkOrder->setChecked(true);
            dtpOrder->setDateTime(ordered);
            dtpOrder->setEnabled(true);
        } else {
            // Unticking fires orderTicked too, which resets the date to the admission's when that
            // is valid.
            dtpOrder->setEnabled(false);
            chkOrder->setChecked(false);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Comes last, so the focus ends on the medicine list rather than on the issue grid that
    // PickTransaction marked.
    markRow(g, row);
    // clearSelection dropped any advance, so a quantity box locked for one is opened again.
    unlockQuantity();
}

void frmAdministeredMeds::LoadItemTransactions()
{
    ui::FlexGrid &g = *mshflexMeds;
    fill(g, transactionColumns(), [this] { return ListItemTransactions(m_idNum, m_pickedDrug); });
    const bool any = hasRows(g);
    g.setEnabled(any);
    // Save (cmdOption[0]) is enabled only when the medicine has issues to record against.
    cmdOption[0]->setEnabled(any);
    if (!any)
        return;
    // The first issue is picked automatically, so m_transRequestNum is set before any save; dates
    // are reformatted after it, since the pick reads only RequestNum and DrugCode.
    g.setRow(1);
    PickTransaction();
    reformatDates(g, transactionColumns(), {"TransDate"});
}

void frmAdministeredMeds::PickTransaction()
{
    ui::FlexGrid &g = *mshflexMeds;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows())
        return;
    const ui::ColumnTable &t = transactionColumns();
    // Set before the read, so it holds for Save even when the stock-card read fails.
    m_transRequestNum = t.text(g, row, "RequestNum").trimmed();
    try {
        fill(*mshFlexTrans, postedColumns(),
             [&] { return ListPostedDrugs(m_idNum, t.text(g, row, "DrugCode"), m_transRequestNum); });
        reformatDates(*mshFlexTrans, postedColumns(), {"TransDate"});
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    markRow(g, row);
}

void frmAdministeredMeds::LoadAdministrationDetails()
{
    fill(*mshflexDetails, detailColumns(), [this] { return ListAdministrationDetails(m_idNum, m_drugId, m_requestNum); });
    reformatDates(*mshflexDetails, detailColumns(), {"EntryDate", "AdministeredDate"});
}

void frmAdministeredMeds::Save()
{
    const std::optional<db::Dose> quantity = db::Dose::parse(txtQuantity->text());
    // An unparsable, zero or negative quantity, or no picked medicine, gets the invalid-quantity
    // notice.
    if (!quantity || *quantity <= db::Dose() || m_pickedDrug.isEmpty())
        return refuseQuantity(txtQuantity);
    // A first check against the figures as the list read them; SaveAdministration weighs the
    // quantity again under its lock, as other stations may have recorded since.
    if (*quantity > remaining()) {
        ui::Notify(LeftRefusal(m_left, *quantity, m_patientName, m_idNum));
        txtQuantity->setFocus();
        txtQuantity->selectAll();
        return;
    }
    if (!ui::Ask(QStringLiteral("Save administered medicine for %1?").arg(WholeNamedBaby(m_patientName, m_idNum))))
        return;
    Administration a;
    a.admission = m_admission;
    a.drugId = m_drugId;
    a.requestNum = m_requestNum;
    a.transRequestNum = m_transRequestNum;
    a.nurseId = m_nurse;
    a.remarks = txtRemarks->toPlainText();
    a.quantity = *quantity;
    a.administeredAt = dtpADM->dateTime();
    a.advance = m_advance;
    AdministrationSaved saved;
    try {
        saved = SaveAdministration(a);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // No TransNum means the save found less left than the quantity and wrote nothing.
    if (!saved.transNum)
        return refuseOverRecord(saved.left, *quantity);
    m_advance.reset();
    ui::Notify(QStringLiteral("Administered medicines successfully recorded."));
    // the medicine stays picked, as its row shows, so the next dose is saved on it
    const QString request = m_requestNum;
    Loading();
    // Focus goes to the quantity only when something is left, since entering it with nothing left
    // makes eventFilter show the none-remaining notice.
    if (pickRequest(request) && remaining() > db::Dose())
        txtQuantity->setFocus();
}

bool frmAdministeredMeds::pickRequest(const QString &request)
{
    ui::FlexGrid &g = *MSHFlexList;
    // The first row whose trimmed RequestNum matches is picked; setRow comes first because
    // PickMedicine reads the grid's current row.
    for (int r = 1; r < g.Rows(); ++r) {
        if (medicineColumns().text(g, r, "RequestNum").trimmed() != request)
            continue;
        g.setRow(r);
        PickMedicine();
        return true;
    }
    return false;
}

void frmAdministeredMeds::refuseOverRecord(const MedicineLeft &left, db::Dose quantity)
{
    ui::Notify(LeftRefusal(left, quantity, m_patientName, m_idNum));
    // Read the figures again and keep the nurse's entry on the same medicine row; a part amount
    // was a share of the old remaining, so it is worked out again.
    const QString request = m_requestNum, remarks = txtRemarks->toPlainText();
    const QString typed = m_advance ? QString() : txtQuantity->text();
    const QDateTime given = dtpADM->dateTime();
    Loading();
    if (pickRequest(request)) {
        txtQuantity->setText(typed);
        txtRemarks->setPlainText(remarks);
        dtpADM->setDateTime(given);
        if (remaining() > db::Dose()) { // else the refusal said so: no second box on the focus
            txtQuantity->setFocus();
            txtQuantity->selectAll();
        }
    }
}

void frmAdministeredMeds::tellNoneRemaining()
{
    ui::Notify(QStringLiteral("No more available %1 to administer. Please request from Pharmacy department.").arg(lblMed[5]->text()));
}

void frmAdministeredMeds::AdvanceQuantity()
{
    if (m_pickedDrug.isEmpty())
        return;
    const db::Dose left = remaining();
    if (left <= db::Dose()) // a return to the pharmacy may have taken more than was left
        return tellNoneRemaining();
    frmMedQuantity d(this);
    d.setIdNum(m_idNum);
    d.setDrugID(m_drugId);
    d.setDrugName(lblMed[5]->text());
    // The posted figure passed on is the net that PickMedicine wrote to lblMed[6], read back and
    // rounded to a whole number.
    d.setQtyPosted(qint32(db::Dose::read(lblMed[6]->text()).roundedWhole()));
    d.setRemaining(left);
    d.LoadLastAdvanceEntry();
    // A cancelled dialog, or one with no entry, leaves the quantity and any earlier advance as
    // they were.
    if (d.exec() != QDialog::Accepted || !d.entry())
        return;
    m_advance = d.entry();
    // Locked so the quantity saved matches the advance entry; Reset or a new pick unlocks it.
    txtQuantity->setReadOnly(true);
    background(txtQuantity, kLocked);
    txtQuantity->setText(d.quantity().toString());
    lblEquivalent->setText(d.equivalent());
}

bool frmAdministeredMeds::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtQuantity && e->type() == QEvent::FocusIn) {
        // a box closing gives the focus back: that is no new entry into the quantity
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        // Focus from a tab or click into the box, with a row picked and nothing left, shows the
        // notice; the base filter still runs either way.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !m_pickedDrug.isEmpty() && remaining() <= db::Dose())
            tellNoneRemaining();
    }
    return ui::Dialog::eventFilter(o, e);
}

void frmAdministeredMeds::Reset()
{
    // Drops a pending advance and opens the quantity box; showServerTime refreshes the
    // administration time, and the pick stays.
    unlockQuantity();
    m_advance.reset();
    lblEquivalent->clear();
    txtQuantity->clear();
    txtRemarks->clear();
    showServerTime();
}

void frmAdministeredMeds::followTicks()
{
    cmdUpdate->setEnabled(chkOrder->isChecked() || chkFromPx->isChecked());
}

void frmAdministeredMeds::orderTicked()
{
    // Runs on ticking and unticking alike: each time the date returns to the admission's, which
    // also becomes its minimum, so an order date cannot precede the admission.
    if (!gCurrentChart.admissionDate.isValid())
        ShowErrorNotice(QStringLiteral("The admission date of the chart is not a date."));
    else {
        dtpOrder->setMinimumDateTime(gCurrentChart.admissionDate);
        dtpOrder->setDateTime(gCurrentChart.admissionDate);
    }
    dtpOrder->setEnabled(chkOrder->isChecked());
    captionColour(chkOrder, chkOrder->isChecked() ? kTicked : kUnticked);
    followTicks();
}

void frmAdministeredMeds::fromPatientTicked()
{
    txtRecievedFromPx->setEnabled(chkFromPx->isChecked());
    captionColour(chkFromPx, chkFromPx->isChecked() ? kTicked : kUnticked);
    followTicks();
}

void frmAdministeredMeds::Update()
{
    if (chkOrder->isChecked()
        && !ui::Ask(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"), ui::Icon::Critical)) {
        dtpOrder->setFocus();
        return;
    }
    // Asks for validation again until a nurse validates or the user declines, which abandons the
    // update.
    while (!ValidateUser(0))
        if (!ui::Ask(QStringLiteral("Transaction data will not be saved! \nAre you sure you want to save this transaction?")))
            return;
    // The validated nurse also becomes the nurse on later doses saved from this window.
    m_nurse = gValidatedUserId.trimmed();
    const db::Dose fromPatient = db::Dose::read(txtRecievedFromPx->text());
    const bool ticked = chkOrder->isChecked() || chkFromPx->isChecked();
    try {
        // A negative figure back from the patient is stored as 0, and an unticked order date is
        // sent as an invalid QDateTime.
        UpdatePatientMedicine(m_admission, lblMed[4]->text(), fromPatient > db::Dose() ? fromPatient : db::Dose(),
                              chkOrder->isChecked() ? dtpOrder->dateTime() : QDateTime(), ticked ? m_nurse : QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    ui::Notify(QStringLiteral("Medicine : %1 Successfully Updated.").arg(lblMed[5]->text().trimmed()));
    Loading();
    cmdUpdate->setEnabled(false);
}

void frmAdministeredMeds::unusedTicked()
{
    const bool on = chkUnusedEntry->isChecked();
    // The frame is only ever enabled here; unticking leaves it enabled and just clears the box.
    if (on)
        fraUnusedMeds->setEnabled(true);
    txtUnused->setEnabled(on);
    cmdUpdateUnusedMeds->setEnabled(on);
    if (!on) {
        txtUnused->clear();
        return;
    }
    const ui::FlexGrid &g = *MSHFlexList;
    if (g.Row() >= 1 && g.Row() < g.Rows())
        txtUnused->setText(medicineColumns().text(g, g.Row(), "Unused"));
    txtUnused->selectAll();
    txtUnused->setFocus();
}

void frmAdministeredMeds::SaveUnused()
{
    const ui::FlexGrid &g = *MSHFlexList;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows())
        return;
    const ui::ColumnTable &t = medicineColumns();
    // An empty box gets its own notice; other unparsable text gets the invalid-quantity one.
    if (txtUnused->text().trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Please enter quantity of unused medicine(s)."), ui::Icon::Critical);
        txtUnused->setFocus();
        return;
    }
    const std::optional<db::Dose> unused = db::Dose::parse(txtUnused->text());
    if (!unused)
        return refuseQuantity(txtUnused);
    // The limit comes from the row's list figures through unusedLimit; on excess the row's saved
    // value is put back.
    const db::Dose limit = figuresOf(row).unusedLimit();
    if (*unused > limit) {
        ui::Notify(QStringLiteral("Invalid quantity entered! It should be <=") + limit.toSigned());
        txtUnused->setText(t.text(g, row, "Unused"));
        txtUnused->setFocus();
        return;
    }
    try {
        // SequenceNumber and RefNum pick the stock-card line; SaveUnusedMedicine throws unless
        // exactly one line of this admission matches.
        SaveUnusedMedicine(m_admission, t.text(g, row, "SequenceNumber"), t.text(g, row, "RefNum"), *unused);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    ui::Notify(QStringLiteral("Unused medicine(s) successfully saved."));
    Loading();
}

void frmAdministeredMeds::PrintMedicationSheet()
{
    try {
        // The report takes the admission's IdNum, its HospNum and gAddress1 as parameters; a
        // failure only shows the notice.
        PreviewSheetReport(QStringLiteral("Medication_Sheet.rpt"), {m_idNum, m_hospNum, gAddress1}, QStringLiteral("Medication Sheet"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
