// How the administered-medicines form is laid out: its frames, controls and grid columns.
#include "records/meds/frmAdministeredMeds.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"
#include "records/meds/AmountText.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Display format for every date-time picker on this form: month/day/year, then a 12-hour clock
// with seconds and an AM/PM marker.
const char *const kPicker = "MM/dd/yyyy hh:mm:ss AP";

// Creates a group box owned by `parent` and gives it an object name so it can be looked up by
// name. An empty caption gives a frame with no title.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

// Builds a date-time editor owned by `parent` in the kPicker format. It opens a calendar popup for
// picking the date.
QDateTimeEdit *picker(QWidget *parent, const char *name)
{
    auto *p = new QDateTimeEdit(parent);
    p->setObjectName(QLatin1String(name));
    p->setDisplayFormat(QLatin1String(kPicker));
    p->setCalendarPopup(true);
    return p;
}

} // namespace

// Columns of the medicine list, as key, caption, width in twips and alignment. The order fixes
// each column's index, so a new key goes where its index is meant to be. A width of 0 gives the
// column no on-screen width but still holds its data, for example RequestNum and SequenceNumber.
const ui::ColumnTable &frmAdministeredMeds::medicineColumns()
{
    // This is a function-local static, built once on the first call. Every caller gets a reference
    // to the same table.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Code", QStringLiteral("Code"), 0, {}},
        {"Description", QStringLiteral("Description"), 4000, {}},
        {"Frequency", QStringLiteral("Frequency"), 1000, {}},
        {"Qty", QStringLiteral("Qty"), 500, Qt::AlignCenter},
        {"Administered", QStringLiteral("Administered"), 1400, Qt::AlignCenter},
        {"RequestNum", QStringLiteral("Requestnum"), 0, {}},
        {"QtyFromPatient", QString(), 0, {}},
        {"OrderDate", QString(), 0, {}},
        {"Unused", QStringLiteral("Unused/GHM"), 1000, Qt::AlignCenter},
        {"SequenceNumber", QString(), 0, {}},
        {"RefNum", QString(), 0, {}},
        {"Returned", QString(), 0, {}}, // to the pharmacy
    };
    return table;
}

// Seven columns of the transactions list. Of these, only TransDate, DrugName and Qty have a width
// above 0.
const ui::ColumnTable &frmAdministeredMeds::transactionColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"TransDate", QStringLiteral("Trans. Date"), 1700, {}},
        {"DrugName", QStringLiteral("Drug Name"), 4000, {}},
        {"DrugCode", QStringLiteral("Drug Code"), 0, {}},
        {"Qty", QStringLiteral("Qty"), 600, {}},
        {"Administered", QStringLiteral("Administered"), 0, {}},
        {"RequestNum", QStringLiteral("Requestnum"), 0, {}},
    };
    return table;
}

// Fourteen columns of the posted list. Only TransDate, IssuedBy, TransactionType and Qty get a
// width. The rest carry ids and amounts at width 0.
const ui::ColumnTable &frmAdministeredMeds::postedColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"TransDate", QStringLiteral("Trans. Date"), 1800, {}},
        {"ItemID", QString(), 0, {}},
        {"IssuedBy", QStringLiteral("Issued By"), 2300, {}},
        {"RefNum", QString(), 0, {}},
        {"LocationID", QString(), 0, {}},
        {"TransactionType", QStringLiteral("Transaction"), 1000, {}},
        {"Qty", QStringLiteral("Qty"), 700, {}},
        {"Amount", QString(), 0, {}},
        {"SequenceNumber", QString(), 0, {}},
        {"CreditMemoNum", QString(), 0, {}},
        {"DosageID", QString(), 0, {}},
        {"RevenueID", QString(), 0, {}},
        {"IdNum", QString(), 0, {}},
    };
    return table;
}

// Columns of the administered-details list: entry time, administration time, who administered it,
// quantity and remarks. Remarks has a width but no caption.
const ui::ColumnTable &frmAdministeredMeds::detailColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"EntryDate", QStringLiteral("Date/Time Entered"), 2000, {}},
        {"AdministeredDate", QStringLiteral("Date/Time Administered"), 2000, {}},
        {"AdministeredBy", QStringLiteral("Administered By"), 2000, {}},
        {"Quantity", QStringLiteral("Qty"), 800, {}},
        {"Remarks", QString(), 2000, {}},
    };
    return table;
}

// Builds the left half: the medicine list frame above a tab widget. The tab's single page stacks
// the transaction list over the transaction details. Each call creates a fresh set of widgets and
// repoints the member fields at them.
QWidget *frmAdministeredMeds::buildLeft()
{
    auto *page = new QWidget(this);
    fraList = frame(page, "fraList", QStringLiteral("List Of Medicines"));
    MSHFlexList = new ui::FlexGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    // Whole-row selection, so a click on any cell picks the medicine's row.
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    (new QVBoxLayout(fraList))->addWidget(MSHFlexList);

    tabAdministered = new QTabWidget(page);
    tabAdministered->setObjectName(QStringLiteral("tabAdministered"));
    auto *tab = new QWidget(tabAdministered);
    fraPostedMeds = frame(tab, "fraPostedMeds", QStringLiteral("List of Transactions"));
    mshflexMeds = new ui::FlexGrid(fraPostedMeds);
    mshflexMeds->setObjectName(QStringLiteral("mshflexMeds"));
    // The transaction list also selects whole rows. The details grid below keeps the grid's
    // default selection mode.
    mshflexMeds->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    (new QVBoxLayout(fraPostedMeds))->addWidget(mshflexMeds);
    fraTrans = frame(tab, "fraTrans", QStringLiteral("Details of Transaction"));
    mshFlexTrans = new ui::FlexGrid(fraTrans);
    mshFlexTrans->setObjectName(QStringLiteral("mshFlexTrans"));
    (new QVBoxLayout(fraTrans))->addWidget(mshFlexTrans);
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(fraPostedMeds);
    tabLayout->addWidget(fraTrans);
    // The only tab, added with an empty caption.
    tabAdministered->addTab(tab, QString());

    // Zero margins so the page sits flush in whatever holds it.
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    // Both parts get stretch 1, so the list and the tab split spare height evenly.
    l->addWidget(fraList, 1);
    l->addWidget(tabAdministered, 1);
    return page;
}

// Builds the right half, top to bottom: the unused/going-home entry, the selected medicine's
// summary, then the administration entry with its history and the Save/Close buttons. Only the
// last part takes spare height.
QWidget *frmAdministeredMeds::buildRight()
{
    auto *page = new QWidget(this);
    fraUnusedMeds = frame(page, "fraUnusedMeds", QString());
    chkUnusedEntry = new QCheckBox(QStringLiteral("Enter Qty of Unused Medicine(s) / Going Home Medicine(s)"), fraUnusedMeds);
    chkUnusedEntry->setObjectName(QStringLiteral("chkUnusedEntry"));
    txtUnused = ui::textBox(fraUnusedMeds, "txtUnused", 15);
    // The form's own quantity boxes pass false here, while the advanced-quantity dialog passes
    // true for its amount boxes.
    filterAmountKeys(txtUnused, false);
    cmdUpdateUnusedMeds = ui::button(fraUnusedMeds, "cmdUpdateUnusedMeds", QStringLiteral("Save/Update"));
    auto *unused = new QGridLayout(fraUnusedMeds);
    // The checkbox spans both columns. The box and its Save/Update button share the row below.
    unused->addWidget(chkUnusedEntry, 0, 0, 1, 2);
    unused->addWidget(txtUnused, 1, 0);
    unused->addWidget(cmdUpdateUnusedMeds, 1, 1);

    Frame1 = frame(page, "Frame1", QString());
    // Creates lblMed[1] to lblMed[7] only. Labels 1 to 3 are captions, 4 is a hidden holder, and 5
    // to 7 are the value cells.
    for (int i = 1; i <= 7; ++i) {
        lblMed[size_t(i)] = new QLabel(Frame1);
        lblMed[size_t(i)]->setObjectName(QStringLiteral("lblMed_%1").arg(i));
    }
    lblMed[1]->setText(QStringLiteral("Drug Name:"));
    lblMed[2]->setText(QStringLiteral("Qty. Posted"));
    lblMed[3]->setText(QStringLiteral("Qty. Administered:"));
    lblMed[4]->hide(); // holds the row's request number
    // The value labels paint a white background so they read as boxes beside their captions.
    for (int i : {5, 6, 7}) {
        lblMed[size_t(i)]->setAutoFillBackground(true);
        lblMed[size_t(i)]->setStyleSheet(QStringLiteral("background: white;"));
    }
    fraFromPx = frame(Frame1, "fraFromPx", QString());
    chkFromPx = new QCheckBox(QStringLiteral("Qty. From Patient"), fraFromPx);
    chkFromPx->setObjectName(QStringLiteral("chkFromPx"));
    txtRecievedFromPx = ui::textBox(fraFromPx, "txtRecievedFromPx", 15);
    // Starts at "0" and disabled. It stays that way until other code enables it.
    txtRecievedFromPx->setText(QStringLiteral("0"));
    txtRecievedFromPx->setEnabled(false);
    auto *fromPx = new QHBoxLayout(fraFromPx);
    fromPx->addWidget(chkFromPx);
    fromPx->addWidget(txtRecievedFromPx);
    fraOrder = frame(Frame1, "fraOrder", QString());
    chkOrder = new QCheckBox(QStringLiteral("Order Date"), fraOrder);
    chkOrder->setObjectName(QStringLiteral("chkOrder"));
    dtpOrder = picker(fraOrder, "dtpOrder");
    auto *order = new QHBoxLayout(fraOrder);
    order->addWidget(chkOrder);
    order->addWidget(dtpOrder);
    cmdUpdate = ui::button(Frame1, "cmdUpdate", QStringLiteral("Update"));
    // Update starts disabled.
    cmdUpdate->setEnabled(false);
    cmdPrintMedsSheet = ui::button(Frame1, "cmdPrintMedsSheet", QStringLiteral("Print/View Medication Sheet"));
    auto *med = new QGridLayout(Frame1);
    // Pairs each caption with the value label four places on. For example, i=1 puts lblMed[1] and
    // lblMed[5] on row 0, and i=3 puts lblMed[3] and lblMed[7] on row 2.
    for (int i : {1, 2, 3}) {
        med->addWidget(lblMed[size_t(i)], i - 1, 0);
        med->addWidget(lblMed[size_t(i + 4)], i - 1, 1);
    }
    // The hidden lblMed[4] still occupies row 3 of the grid.
    med->addWidget(lblMed[4], 3, 0);
    med->addWidget(fraFromPx, 4, 0, 1, 2);
    med->addWidget(fraOrder, 5, 0, 1, 2);
    auto *medButtons = new QHBoxLayout;
    medButtons->addWidget(cmdUpdate);
    medButtons->addWidget(cmdPrintMedsSheet);
    med->addLayout(medButtons, 6, 0, 1, 2);
    // Only the value column stretches, so extra width goes to the values.
    med->setColumnStretch(1, 1);

    fraDetails = frame(page, "fraDetails", QStringLiteral("Administered Medicine Details"));
    fraEntry = frame(fraDetails, "fraEntry", QString());
    // Disabling the frame disables every control inside it until the frame is enabled again.
    fraEntry->setEnabled(false);
    // Only lblInfo[0], [1] and [3] are created here. No label is made at index 2.
    for (int i : {0, 1, 3}) {
        lblInfo[size_t(i)] = new QLabel(fraEntry);
        lblInfo[size_t(i)]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    }
    lblInfo[3]->setText(QStringLiteral("Qty Administered:"));
    lblInfo[0]->setText(QStringLiteral("Date/Time Administered:"));
    lblInfo[1]->setText(QStringLiteral("Remarks:"));
    txtQuantity = ui::textBox(fraEntry, "txtQuantity", 15);
    filterAmountKeys(txtQuantity, false);
    lblEquivalent = new QLabel(fraEntry);
    lblEquivalent->setObjectName(QStringLiteral("lblEquivalent"));
    dtpADM = picker(fraEntry, "dtpADM");
    txtRemarks = ui::memo(fraEntry, "txtRemarks");
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdAdvQty = ui::button(fraEntry, "cmdAdvQty", QStringLiteral("Advance Quantity Entry"));
    cmdReset = ui::button(fraEntry, "cmdReset", QStringLiteral("Reset"));
    auto *entry = new QGridLayout(fraEntry);
    entry->addWidget(lblInfo[3], 0, 0);
    entry->addWidget(txtQuantity, 0, 1);
    // lblEquivalent sits beside the quantity box on the same row.
    entry->addWidget(lblEquivalent, 0, 2);
    entry->addWidget(lblInfo[0], 1, 0);
    entry->addWidget(dtpADM, 1, 1, 1, 2);
    // AlignTop keeps the Remarks caption level with the first line of the tall memo.
    entry->addWidget(lblInfo[1], 2, 0, Qt::AlignTop);
    entry->addWidget(txtRemarks, 2, 1, 1, 2);
    auto *advance = new QHBoxLayout;
    advance->addWidget(cmdAdvQty);
    advance->addWidget(cmdReset);
    entry->addLayout(advance, 3, 1, 1, 2);
    mshflexDetails = new ui::FlexGrid(fraDetails);
    mshflexDetails->setObjectName(QStringLiteral("mshflexDetails"));
    // The ampersands give Alt+S and Alt+C shortcuts.
    cmdOption[0] = ui::button(fraDetails, "cmdOption_0", QStringLiteral("&Save"));
    cmdOption[1] = ui::button(fraDetails, "cmdOption_1", QStringLiteral("&Close"));
    auto *options = new QHBoxLayout;
    options->addStretch();
    options->addWidget(cmdOption[0]);
    options->addWidget(cmdOption[1]);
    auto *details = new QVBoxLayout(fraDetails);
    details->addWidget(fraEntry);
    // Stretch 1 gives the details grid the frame's spare height. The entry fields and buttons keep
    // their natural size.
    details->addWidget(mshflexDetails, 1);
    details->addLayout(options);

    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fraUnusedMeds);
    l->addWidget(Frame1);
    l->addWidget(fraDetails, 1);
    return page;
}
