/*
 * Lets the user find an in-patient admission open for receivable update and hands back the chosen
 * one. A last name, hospital number or admission number typed into the search boxes goes to
 * ListReceivablePatients. The matches fill MSHFlexList, with billed rows coloured blue and
 * cash-basis rows red. Pick checks the chosen row against the database and the patient component,
 * then fills a ReceivablePick. Only when every check passes is that pick stored in m_picked and
 * the dialog accepted. The caller then reads it through Picked().
 */
#include "billing/receivable/frmSearchRecievable.h"
#include "billing/receivable/ReceivableData.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/state/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Total list width that narrowColumn divides up for the number and date columns.
constexpr int kListTwips = 7215;
// Matches the "Billed Patient" legend colour.
constexpr ui::OleColor kBilled = ui::RGB(0, 0, 255);
// Matches the "Cash Basis Patient" legend colour.
constexpr ui::OleColor kCashBasis = ui::RGB(255, 0, 0);
// the only patient type the search offers; the ward's own gPatientType is left alone
const QString kInPatient = QStringLiteral("I");
// Picture that ui::formatDate uses for the three date columns of the list.
const QString kDatePicture = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

int narrowColumn()
{
    // 7215 / 13.0 is 555, plus 350 gives 905 twips. So the patient name column is 3620 twips and
    // each date column is 1955.
    return int(std::lround(kListTwips / 13.0 + 350));
}

QLabel *legend(QWidget *parent, const QString &text, const QColor &colour)
{
    auto *l = new QLabel(QStringLiteral("<span style='color:%1'>&#9632;</span> <b style='color:%1'>%2</b>").arg(colour.name(), text),
                         parent);
    return l;
}

// The grey shaded band tiled behind the controls.
QPixmap bandPicture(const QWidget *w)
{
    // A 12000 × 1080 twip strip that runs from light grey at the top to darker grey at the bottom.
    // Set as the palette's window brush, it repeats down the dialog.
    QPixmap band(ui::twipsToPixelsX(12000, w), ui::twipsToPixelsY(1080, w));
    QPainter p(&band);
    QLinearGradient g(0, 0, 0, band.height());
    g.setColorAt(0, QColor(240, 240, 240));
    g.setColorAt(1, QColor(200, 200, 200));
    p.fillRect(band.rect(), g);
    return band;
}

} // namespace

const ui::ColumnTable &frmSearchRecievable::columns()
{
    const int c = narrowColumn();
    // Static, so it is built once, on the first call. c is the same value on every call anyway.
    static const ui::ColumnTable table{
        {"Selector", QStringLiteral("  "), 300, Qt::AlignLeft},
        {"Hospital #", QStringLiteral("Hospital #"), c, Qt::AlignLeft},
        {"Admission #", QStringLiteral("ADM. Num."), c, Qt::AlignLeft},
        {"Patient Name", QStringLiteral(" Patient Name                    "), 4 * c, Qt::AlignLeft},
        {"Admission Date", QStringLiteral("Admission Date     "), c + 1050, Qt::AlignLeft},
        {"Discharged Date", QStringLiteral("Discharged Date    "), c + 1050, Qt::AlignLeft},
        {"Billing Date", QStringLiteral("Billing Date       "), c + 1050, Qt::AlignLeft},
    };
    return table;
}

frmSearchRecievable::frmSearchRecievable(MenuSwitch menus, QWidget *parent) : ui::Dialog(parent), m_menus(std::move(menus))
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    // Only a title bar with no close box, so the dialog is left through "&Close" (reject) or a
    // pick (accept).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    QPalette band = palette();
    band.setBrush(QPalette::Window, QBrush(bandPicture(this)));
    setPalette(band);
    setAutoFillBackground(true);

    auto *title = new QLabel(QStringLiteral("<b>Patient Searching</b>"), this);
    title->setObjectName(QStringLiteral("Label1_0"));
    auto *type = new QGroupBox(QStringLiteral("Patient Type"), this);
    type->setObjectName(QStringLiteral("Frame2"));
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), type);
    optPatientType[0]->setObjectName(QStringLiteral("optPatientType_0"));
    optPatientType[0]->setChecked(true);
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), type);
    optPatientType[1]->setObjectName(QStringLiteral("optPatientType_1"));
    // Out Patient can never be chosen. The search always runs as in-patient, which matches
    // kInPatient.
    optPatientType[1]->setEnabled(false);
    optPatientType[1]->hide();
    auto *typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(optPatientType[0]);
    typeLayout->addWidget(optPatientType[1]);
    for (QRadioButton *o : optPatientType)
        connect(o, &QRadioButton::clicked, this, [this] { ResetPatientList(); });

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setFixedWidth(ui::twipsToPixelsX(3255, this));
    auto *panelLayout = new QVBoxLayout(panel);
    auto *category = new QLabel(QStringLiteral("<b>Search Category</b>"), panel);
    category->setObjectName(QStringLiteral("Label6_0"));
    panelLayout->addWidget(category);
    auto *line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: silver"));
    panelLayout->addWidget(line);
    const char *captions[3] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = ui::textBox(panel, QStringLiteral("txtSearch_%1").arg(i).toLatin1().constData(), 0);
        panelLayout->addWidget(ui::label(QLatin1String(captions[i]), txtSearch[i]));
        panelLayout->addWidget(txtSearch[i]);
        txtSearch[i]->installEventFilter(this);
        // Search is enabled only by the box whose text changed. Focusing another box clears the
        // rest, which disables Search until something is typed there.
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
        // Return in any box runs the search. Setting key to 0 keeps the key from going on to any
        // other handler.
        ui::Keys::of(txtSearch[i]).onKeyDown([this](int &key, int) {
            if (key == ui::KeyCode::Return) {
                key = 0;
                LoadReceivablePatients();
            }
        });
    }
    // The last-name box drops digits and passes every other character through AllUppers.
    ui::Keys::of(txtSearch[0]).onKeyPress([](int &ascii) {
        ascii = components::clsKeyPress::IsNumber(ascii) ? 0 : components::clsKeyPress::AllUppers(ascii);
    });
    Command1 = ui::button(panel, "Command1", QStringLiteral("&Search"));
    Command1->setEnabled(false);
    Command2 = ui::button(panel, "Command2", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    panelLayout->addLayout(buttons);
    panelLayout->addStretch();
    panelLayout->addWidget(legend(panel, QStringLiteral("Billed Patient"), QColor(0, 0, 255)));
    panelLayout->addWidget(legend(panel, QStringLiteral("Cash Basis Patient"), QColor(255, 0, 0)));
    connect(Command1, &QPushButton::clicked, this, [this] { LoadReceivablePatients(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });

    MSHFlexList = new ui::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    // as wide as its columns, so the billing date is seen without scrolling sideways
    int columnTwips = 0;
    // Sums every column's twips: 300 + 905 + 905 + 3620 + 3 × 1955 = 11595. The scrollbar and both
    // frame edges are then added, so the billing date column fits.
    for (int c = 0; c < columns().count(); ++c)
        columnTwips += columns().at(c).twips;
    MSHFlexList->setMinimumWidth(ui::twipsToPixelsX(columnTwips, this) + MSHFlexList->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                 + 2 * MSHFlexList->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    MSHFlexList->setFixedHeight(ui::twipsToPixelsY(5895, this));
    MSHFlexList->setFormatString(QStringLiteral("  |Hospital #|ADM. Num.|Patient Name|Admission Date"));
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { Pick(); });
    ui::Keys::of(MSHFlexList).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            Pick();
        }
    });

    lblMessage = new QLabel(QStringLiteral("<b>Loading...</b>"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    auto *body = new QHBoxLayout;
    body->addWidget(panel);
    body->addWidget(MSHFlexList, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(lblMessage);
    progress->addWidget(ProgressBar1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(type);
    layout->addLayout(body, 1);
    layout->addLayout(progress);

    ui::Keys::of(this).setPreview(true);
    txtSearch[0]->setFocus();
}

frmSearchRecievable::~frmSearchRecievable()
{
    // Turns the four menu items off through the caller's switch, but only if a switch was given.
    if (m_menus)
        for (const char *item : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            m_menus(item, false);
}

bool frmSearchRecievable::eventFilter(QObject *o, QEvent *e)
{
    // Entering one search box empties the other two, so only one criterion is ever searched.
    if (e->type() == QEvent::FocusIn)
        for (QLineEdit *box : txtSearch) {
            if (box != o)
                box->clear();
            else if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason) // after the click's own cursor
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
            else // a number typed next replaces the last one searched, however the box is reached
                box->selectAll();
        }
    return ui::Dialog::eventFilter(o, e);
}

QString frmSearchRecievable::cell(int row, const char *key) const
{
    return columns().text(*MSHFlexList, row, key);
}

// The grid must be enabled to clear it. Two rows leave the header and one blank line. Disabling it
// afterwards makes Pick ignore the grid until the next search finds something.
void frmSearchRecievable::ResetPatientList()
{
    MSHFlexList->setEnabled(true);
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    columns().apply(*MSHFlexList);
    MSHFlexList->setEnabled(false);
}

void frmSearchRecievable::LoadReceivablePatients()
{
    // With all three boxes blank, only a notice is shown and the list is left untouched.
    if (txtSearch[0]->text().trimmed().isEmpty() && txtSearch[1]->text().trimmed().isEmpty() && txtSearch[2]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a last name, a hospital number or an admission number to search for."), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    MSHFlexList->setEnabled(true);
    MSHFlexList->Clear();
    // Drawing stays off while rows are filled. It is turned back on after the try block, so an
    // exception also restores it.
    MSHFlexList->setRedraw(false);
    MSHFlexList->setRows(2);
    columns().apply(*MSHFlexList);
    try {
        const db::Recordset rs = ListReceivablePatients(txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
        const qint32 count = rs.RecordCount();
        // With no result the grid is disabled, so Enter or a double-click on its empty row picks
        // nothing.
        if (count == 0) {
            MSHFlexList->setEnabled(false);
            tellNoneFound();
        } else {
            ProgressBar1->setRange(0, count);
            ProgressBar1->show();
            lblMessage->show();
            // Row 0 is the header. For example, three records give four rows, filled as rows 1 to
            // 3.
            MSHFlexList->setRows(count + 1);
            const char *keys[] = {"Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date"};
            qint32 row = 0;
            for (const QVariantList &r : rs.rows()) {
                ++row;
                for (int i = 0; i < 6; ++i) {
                    const QVariant &v = r.value(rs.fieldIndex(QLatin1String(keys[i])));
                    // Keys 3 to 5 are the admission, discharge and billing dates. A null field
                    // leaves its cell empty.
                    const QString text = v.isNull() ? QString()
                                         : i >= 3   ? ui::formatDate(v.toDateTime(), kDatePicture)
                                                    : v.toString();
                    columns().setText(*MSHFlexList, row, keys[i], text);
                }
                ProgressBar1->setValue(row);
            }
            MSHFlexList->setRow(1);
            MSHFlexList->setFocus();
        }
        // Runs after both the empty and the filled case, so the colours always match the rows now
        // in the grid.
        MarkPatientRows();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    MSHFlexList->setRedraw(true);
    ProgressBar1->hide();
    lblMessage->hide();
}

void frmSearchRecievable::tellNoneFound()
{
    // The last non-blank box in order is the one named. Because focusing clears the others, this
    // is normally the only filled box. It gets focus with its text selected, ready to be typed
    // over.
    QLineEdit *searched = txtSearch[0];
    for (QLineEdit *box : txtSearch)
        if (!box->text().trimmed().isEmpty())
            searched = box;
    ui::Notify(QStringLiteral("No patient open for receivable update was found for %1.").arg(searched->text().trimmed()));
    searched->setFocus();
    searched->selectAll();
}

void frmSearchRecievable::MarkPatientRows()
{
    MSHFlexList->setRedraw(false);
    for (int r = 1; r < MSHFlexList->Rows(); ++r) {
        // A billing date takes precedence and makes the row blue. Only an unbilled row is checked
        // for cash basis, by trimmed admission number as an in-patient, and turned red. Column 0,
        // the selector, keeps its own colour.
        ui::OleColor colour = ui::SysColor::WindowText;
        if (!cell(r, "Billing Date").trimmed().isEmpty())
            colour = kBilled;
        else if (IsReceivableCashBasis(cell(r, "Admission #").trimmed(), kInPatient))
            colour = kCashBasis;
        for (int c = 1; c < MSHFlexList->Cols(); ++c)
            MSHFlexList->setCellForeColor(r, c, colour);
    }
    MSHFlexList->setRedraw(true);
}

void frmSearchRecievable::Pick()
{
    // A disabled grid holds no results, so Enter and double-click do nothing.
    if (!MSHFlexList->isEnabled())
        return;
    // a candidate: nothing the receivable window shows changes until every check passed
    const int row = MSHFlexList->Row();
    ReceivablePick pick;
    pick.hospNum = cell(row, "Hospital #");
    pick.idNum = cell(row, "Admission #");
    pick.patient.listRow = row;
    // This baby's name is appended to both refusal notices.
    const QString baby = NamedBaby(cell(row, "Patient Name"), pick.idNum);
    try {
        // An account already invoiced is refused before any patient data is read, and m_picked
        // keeps its earlier value.
        if (!IsReceivableUpdateAllowed(pick.idNum)) {
            ui::Notify(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \n Please contact Accounts "
                                      "Receivable Section.\n")
                       + baby);
            return;
        }
        components::clsPatientSearch &search = *gPatientSearch;
        const QString hospNum = pick.hospNum.trimmed();
        // If the hospital number is not found, name and address are left empty but the pick goes
        // on. Only the admission lookup can refuse it.
        if (search.ValidatePatient(hospNum)) {
            const components::PatientRecord &p = search.PatientMaster;
            pick.patient.name = p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + u' ' + p.MiddleName.trimmed();
            pick.patient.address = p.Address.CompleteAddress();
        }
        if (!search.ValidateAdmission(pick.idNum)) {
            ui::Notify(QStringLiteral("No Records Found.\n") + baby);
            return;
        }
        const components::AdmissionRecord &a = search.Admission;
        pick.patient.roomClass = a.Room.RoomClassID;
        pick.patient.roomId = a.Room.RoomID;
        pick.patient.admissionDate = a.AdmissionDate;
        pick.patient.dischargeDate = a.DischargeDate;
        // A blank account number falls back to the hospital number. An account equal to the
        // hospital number counts as PERSONAL. For example, account "" and hospital "12345" give
        // account 12345 and company PERSONAL.
        pick.patient.accountNumber = a.Account.AccountNumber.trimmed().isEmpty() ? hospNum : a.Account.AccountNumber.trimmed();
        pick.company = pick.patient.accountNumber == hospNum ? QStringLiteral("PERSONAL") : a.Account.Company;
    } catch (const std::exception &e) {
        // A failing read shows the notice and keeps the dialog open with the earlier pick.
        ShowErrorNotice(e);
        return;
    }
    // m_picked changes only at this point, once every check has passed. accept() then makes exec()
    // return Accepted to the caller.
    m_picked = pick;
    accept();
}
