/*
 * Builds and runs the hemodialysis request dialog: an entry area with the patient header, two
 * columns of order fields and the buttons, a request list placed below the folded height, and a
 * dialyzer drop-down that floats over the form. exec() clears the entries, reads the server date,
 * loads the dialyzers and shows the admission, then opens the window folded. send() gathers the
 * fields into a HemodialysisRequest for SendHemodialysisRequest; the list button unfolds the
 * window and fills the ward's requests, and a double-click on a row revokes it. Errors are shown
 * with ShowErrorNotice or TellFailedSave and leave the window open.
 */
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"
#include "components/search/CodeSearch.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/hemodialysis/HemodialysisData.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kConfirmation = QStringLiteral("Confirmation");
// Both place() and layOut() use this width, so the entry area, the list and the window share it.
constexpr int kWidth = 11400; // twips: the entry area in two columns

// Index of the first checked option, or 0 when none is checked; with the fourth access button
// (GRAFT) checked it answers 3.
int checkedIndex(const auto &options)
{
    for (int i = 0; i < int(options.size()); ++i)
        if (options[size_t(i)]->isChecked())
            return i;
    return 0;
}

// A line edit that is never shown: it holds the code that goes with the visible name or
// description beside it.
QLineEdit *hiddenCode(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->hide();
    return box;
}

QPushButton *lookUpButton(QWidget *parent, const char *name, const QString &tip)
{
    QPushButton *b = ui::button(parent, name, QStringLiteral("..."));
    b->setToolTip(tip);
    // Width of four dots plus 16 pixels, so the three-dot caption fits with some margin.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return b;
}

// Empties the grid to its layout and binds what `read` answers, with redrawing stopped
// meanwhile. Answers whether any row came; an error of `read` reaches the caller and leaves
// the grid empty.
bool refill(ui::FlexGrid &g, const ui::ColumnTable &columns, const std::function<db::Recordset()> &read)
{
    // Restores redrawing whenever refill leaves, also when read() throws, so a failed load never
    // leaves the grid frozen.
    struct Redraw {
        ui::FlexGrid &g;
        ~Redraw() { g.setRedraw(true); }
    } redraw{g};
    g.setRedraw(false);
    // Clearing and setting two rows before applying the columns gives the grid its bare layout
    // even when read() then throws.
    g.Clear();
    g.setRows(2);
    columns.apply(g);
    const db::Recordset rs = read();
    g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    return !rs.isEmpty();
}

// A caption, its field and the field's look-up button as the next row of a column.
void addRow(QGridLayout *g, int &row, const QString &caption, QWidget *field, QWidget *button = nullptr)
{
    g->addWidget(ui::label(caption, field), row, 0);
    if (button) {
        // With a button, the field takes column 1 and the button column 2; without one, the field
        // spans both, so fields line up across rows.
        g->addWidget(field, row, 1);
        g->addWidget(button, row, 2);
    } else {
        g->addWidget(field, row, 1, 1, 2);
    }
    ++row;
}

} // namespace

const ui::ColumnTable &frmNotificationforHemodialysis::dialyzerColumns()
{
    // The first column is a narrow blank one; text() finds the others by their field names, Code
    // and Description.
    static const ui::ColumnTable t{{"", QStringLiteral(" "), 1, {}},
                                   {"Code", QStringLiteral("Code  "), 600, Qt::AlignLeft},
                                   {"Description", QStringLiteral("Description"), 2500, Qt::AlignLeft}};
    return t;
}

const ui::ColumnTable &frmNotificationforHemodialysis::requestColumns()
{
    // Cells are read by field name through text(), so revoke() depends on IDNum and RequestNum
    // staying in this table.
    static const ui::ColumnTable t{{"", QString(), 0, {}},
                                   {"IDNum", QStringLiteral("Adm. No."), 1000, Qt::AlignLeft},
                                   {"RequestNum", QStringLiteral("Req. No."), 1000, Qt::AlignLeft},
                                   {"PatientName", QStringLiteral("Patient Name"), 2500, Qt::AlignLeft},
                                   {"HemoDate", QStringLiteral("Hemodialysis Date"), 2000, Qt::AlignLeft},
                                   {"TransDate", QStringLiteral("Date Requested"), 2000, Qt::AlignLeft},
                                   {"RoomID", QStringLiteral("Room No."), 1000, Qt::AlignLeft},
                                   {"AccessType", QStringLiteral("Access"), 1000, Qt::AlignLeft},
                                   {"Dialyzer", QStringLiteral("Dialyzer"), 1500, Qt::AlignLeft},
                                   {"Consultant", QStringLiteral("Consultant"), 1500, Qt::AlignLeft},
                                   {"Status", QStringLiteral("Status"), 1000, Qt::AlignLeft}};
    return t;
}

frmNotificationforHemodialysis::frmNotificationforHemodialysis()
{
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));
    m_entry = new QWidget(this);
    m_entry->setObjectName(QStringLiteral("fraEntry"));
    // the controls are made in their tab order
    QGroupBox *patient = buildPatientHeader();
    QGridLayout *left = buildLeftColumn();
    QGridLayout *right = buildRightColumn();
    buildButtons();
    layOutEntry(patient, left, right);
    buildRequestList();
    buildDialyzerPanel();
    // The connections come after every control exists, since they capture the widgets' pointers.
    connectDialyzer();
    connectControls();
    layOut();
}

// The patient header: three rows of three.
QGroupBox *frmNotificationforHemodialysis::buildPatientHeader()
{
    auto *fraPatient = new QGroupBox(m_entry);
    fraPatient->setObjectName(QStringLiteral("fraPatient"));
    auto *header = new QGridLayout(fraPatient);
    header->setContentsMargins(6, 4, 6, 4);
    header->setVerticalSpacing(3);
    const char *captions[] = {"Lastname", "Firstname", "Middlename", "BirthDate", "Age", "Sex", "Ward No.", "Room No.", "Classification"};
    // Cell i sits at row i / 3, caption column (i % 3) * 2 and data column one to its right: i = 5
    // (Sex) lands in row 1, columns 4 and 5.
    for (int i = 0; i < 9; ++i) {
        lblInfo[i] = new QLabel(QLatin1String(captions[i]), fraPatient);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblData[i] = new QLabel(fraPatient);
        lblData[i]->setObjectName(QStringLiteral("lblData_%1").arg(i));
        lblData[i]->setFrameShape(QFrame::Panel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        lblData[i]->setMinimumWidth(ui::twipsToPixelsX(1900, this));
        header->addWidget(lblInfo[i], i / 3, (i % 3) * 2);
        header->addWidget(lblData[i], i / 3, (i % 3) * 2 + 1);
    }
    // Only the data columns 1, 3 and 5 stretch; the caption columns keep their natural width.
    for (int c = 1; c < 6; c += 2)
        header->setColumnStretch(c, 1);
    return fraPatient;
}

// Left column: when, how long, access, dialyzer and doctors.
QGridLayout *frmNotificationforHemodialysis::buildLeftColumn()
{
    auto *left = new QGridLayout;
    left->setVerticalSpacing(4);
    auto *date = ui::datePicker(m_entry, "dtpHemo_0");
    auto *time = new QTimeEdit(m_entry);
    time->setObjectName(QStringLiteral("dtpHemo_1"));
    time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // The date and time are separate editors; send() joins them into one QDateTime.
    dtpHemo = {date, time};
    txtDuration = ui::textBox(m_entry, "txtDuration", 50);
    auto *fraAccess = new QGroupBox(QStringLiteral("Type of Access"), m_entry);
    fraAccess->setObjectName(QStringLiteral("fraAccessType"));
    auto *access = new QGridLayout(fraAccess);
    access->setContentsMargins(8, 2, 8, 2);
    access->setVerticalSpacing(0);
    const char *accessCaptions[] = {"AVF", "AVS", "FC", "GRAFT", "JC", "SC"};
    for (int i = 0; i < 6; ++i) {
        optAccessType[i] = new QRadioButton(QLatin1String(accessCaptions[i]), fraAccess);
        optAccessType[i]->setObjectName(QStringLiteral("optAccessType_%1").arg(i));
        access->addWidget(optAccessType[i], i / 3, i % 3);
    }
    txtDialyzer = {new QLineEdit(m_entry), hiddenCode(m_entry, "txtDialyzer_1")};
    txtDialyzer[0]->setObjectName(QStringLiteral("txtDialyzer_0"));
    cmdDialyzer = lookUpButton(m_entry, "cmdDialyzer", QStringLiteral("List of dialyzers"));
    txtConsultant = {ui::textBox(m_entry, "txtConsultant_0", 100), hiddenCode(m_entry, "txtConsultant_1")};
    cmdConsultant = lookUpButton(m_entry, "cmdConsultant", QStringLiteral("Search doctor"));
    txtResident = {ui::textBox(m_entry, "txtResident_0", 100), hiddenCode(m_entry, "txtResident_1")};
    cmdResident = lookUpButton(m_entry, "cmdResident", QStringLiteral("Search doctor"));

    int row = 0;
    addRow(left, row, QStringLiteral("Hemodialysis Date"), date);
    addRow(left, row, QStringLiteral("Hemodialysis Time"), time);
    addRow(left, row, QStringLiteral("Duration"), txtDuration);
    left->addWidget(fraAccess, row++, 0, 1, 3);
    addRow(left, row, QStringLiteral("Dialyzer"), txtDialyzer[0], cmdDialyzer);
    addRow(left, row, QStringLiteral("Consultant"), txtConsultant[0], cmdConsultant);
    addRow(left, row, QStringLiteral("Resident"), txtResident[0], cmdResident);
    // The stretch row after the last field keeps the rows packed at the top when the column is
    // taller than its content.
    left->setRowStretch(row, 1);
    return left;
}

// Right column: diagnosis and the orders.
QGridLayout *frmNotificationforHemodialysis::buildRightColumn()
{
    auto *right = new QGridLayout;
    right->setVerticalSpacing(4);
    txtDiagnosis = ui::memo(m_entry, "txtDiagnosis");
    txtOthers = ui::memo(m_entry, "txtOthers");
    // Tab moves focus out of the memos rather than typing a tab character.
    for (QTextEdit *memo : {txtDiagnosis, txtOthers}) {
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(ui::twipsToPixelsY(780, this));
    }
    auto *fraDialysate = new QGroupBox(QStringLiteral("Dialyzate"), m_entry);
    fraDialysate->setObjectName(QStringLiteral("fraDialysate"));
    auto *dialysate = new QHBoxLayout(fraDialysate);
    dialysate->setContentsMargins(8, 2, 8, 2);
    const char *dialysateCaptions[] = {"Na", "K", "Glucose", "Ca", "KCL"};
    for (int i = 0; i < 5; ++i) {
        optDialysate[i] = new QRadioButton(QLatin1String(dialysateCaptions[i]), fraDialysate);
        optDialysate[i]->setObjectName(QStringLiteral("optDialysate_%1").arg(i));
        dialysate->addWidget(optDialysate[i]);
    }
    txtHeparin = ui::textBox(m_entry, "txtHeparin", 100);
    txtPS = ui::textBox(m_entry, "txtPS", 100);
    auto *fraTransaction = new QGroupBox(QStringLiteral("Transaction Type"), m_entry);
    fraTransaction->setObjectName(QStringLiteral("fraTransaction"));
    auto *transaction = new QHBoxLayout(fraTransaction);
    transaction->setContentsMargins(8, 2, 8, 2);
    const char *transactionCaptions[] = {"Cash", "Charge"};
    for (int i = 0; i < 2; ++i) {
        optTransaction[i] = new QRadioButton(QLatin1String(transactionCaptions[i]), fraTransaction);
        optTransaction[i]->setObjectName(QStringLiteral("optTransaction_%1").arg(i));
        transaction->addWidget(optTransaction[i]);
    }
    transaction->addStretch(1);
    int row = 0;
    addRow(right, row, QStringLiteral("Diagnosis"), txtDiagnosis);
    right->addWidget(fraDialysate, row++, 0, 1, 3);
    addRow(right, row, QStringLiteral("Heparin"), txtHeparin);
    addRow(right, row, QStringLiteral("Protamine Sulfate"), txtPS);
    addRow(right, row, QStringLiteral("Others"), txtOthers);
    right->addWidget(fraTransaction, row++, 0, 1, 3);
    right->setRowStretch(row, 1);
    return right;
}

void frmNotificationforHemodialysis::buildButtons()
{
    cmdList = ui::button(m_entry, "cmdList", QStringLiteral("List of Request Entered"));
    cmdOption = {ui::button(m_entry, "cmdOption_0", QStringLiteral("Send Notification to Hemo")),
                 ui::button(m_entry, "cmdOption_1", QStringLiteral("Close"))};
}

void frmNotificationforHemodialysis::layOutEntry(QGroupBox *patient, QGridLayout *left, QGridLayout *right)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdList);
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(16);
    // Equal stretch factors give each column half of the spare width.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *entry = new QVBoxLayout(m_entry);
    entry->setContentsMargins(8, 6, 8, 8);
    entry->addWidget(patient);
    entry->addLayout(columns, 1);
    entry->addLayout(buttons);
}

void frmNotificationforHemodialysis::buildRequestList()
{
    fraList = new QGroupBox(QStringLiteral("List of Notification for Hemodialysis"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexLsitHemodialysis = new ui::FlexGrid(fraList);
    mshflexLsitHemodialysis->setObjectName(QStringLiteral("mshflexLsitHemodialysis"));
    mshflexLsitHemodialysis->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    auto *list = new QVBoxLayout(fraList);
    list->setContentsMargins(6, 4, 6, 6);
    list->addWidget(mshflexLsitHemodialysis);
}

// The dialyzer drop-down lies over the window, under the dialyzer box.
void frmNotificationforHemodialysis::buildDialyzerPanel()
{
    // Picture6 is a child of the form itself, outside the entry layout, so showDialyzerPanel can
    // place it by geometry over the other controls; it starts hidden.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFrameShape(QFrame::Box);
    mshflexDialyzer = new ui::FlexGrid(Picture6);
    mshflexDialyzer->setObjectName(QStringLiteral("mshflexDialyzer"));
    mshflexDialyzer->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    auto *panel = new QVBoxLayout(Picture6);
    panel->setContentsMargins(1, 1, 1, 1);
    panel->addWidget(mshflexDialyzer);
    Picture6->hide();
}

void frmNotificationforHemodialysis::connectDialyzer()
{
    // The dialyzer box takes only Backspace and Enter: its text comes from the list.
    ui::Keys::of(txtDialyzer[0]).onKeyPress([](int &ascii) {
        // Setting ascii to 0 drops the key; Backspace can only shorten the text, which becomes the
        // next search prefix.
        if (ascii != ui::KeyCode::Back && ascii != ui::KeyCode::Return)
            ascii = 0;
    });
    ui::Keys::of(txtDialyzer[0]).onKeyDown([this](int &key, int) {
        // Zeroing the key marks Enter as handled before the panel opens.
        if (key == ui::KeyCode::Return) {
            key = 0;
            showDialyzerPanel();
        }
    });
    connect(cmdDialyzer, &QPushButton::clicked, this, &frmNotificationforHemodialysis::showDialyzerPanel);
    connect(mshflexDialyzer, &ui::FlexGrid::Picked, this, &frmNotificationforHemodialysis::pickDialyzer);
    // Enter in the list picks the current row, the same as a Picked signal.
    ui::Keys::of(mshflexDialyzer).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pickDialyzer();
        }
    });
    // The panel alone, never the form: a focus change also comes while the form is being deleted.
    connect(qApp, &QApplication::focusChanged, Picture6, [panel = static_cast<QWidget *>(Picture6)](QWidget *, QWidget *now) {
        // Hides the panel when focus goes to a widget outside it or to none; moving between the
        // panel's own children keeps it open.
        if (panel->isVisible() && !(now && panel->isAncestorOf(now)))
            panel->hide();
    });
}

void frmNotificationforHemodialysis::connectControls()
{
    // boxes points to the form's own array member, so the captured pointer lives as long as the
    // form.
    for (auto *boxes : {&txtConsultant, &txtResident}) {
        ui::Keys::of((*boxes)[0]).onKeyDown([this, boxes](int &key, int) {
            if (key == ui::KeyCode::Return) {
                key = 0;
                lookUpDoctor(*boxes);
            }
        });
    }
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { lookUpDoctor(txtConsultant); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { lookUpDoctor(txtResident); });

    connect(cmdOption[0], &QPushButton::clicked, this, &frmNotificationforHemodialysis::send);
    // Close rejects the dialog, so exec() answers Rejected.
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(cmdOption[1]);
    connect(cmdList, &QPushButton::clicked, this, &frmNotificationforHemodialysis::toggleList);
    // A double-click on any row goes to revoke(), which ignores it while the list is disabled or
    // the row has no request number.
    connect(mshflexLsitHemodialysis, &ui::FlexGrid::DblClick, this, &frmNotificationforHemodialysis::revoke);
}

void frmNotificationforHemodialysis::layOut()
{
    // The entry fills the folded height and the list begins just below it, so only the unfolded
    // window shows the list; its height is the unfolded minus the folded height, less a 6-pixel
    // margin.
    const int w = ui::twipsToPixelsX(kWidth, this);
    const int folded = ui::twipsToPixelsY(kFoldedHeight, this);
    m_entry->setGeometry(0, 0, w, folded);
    fraList->setGeometry(6, folded, w - 12, ui::twipsToPixelsY(kUnfoldedHeight, this) - folded - 6);
}

void frmNotificationforHemodialysis::place(int topTwips, int heightTwips)
{
    // once shown, the left edge stays where the screen let it stand
    const int left = isVisible() ? geometry().left() : ui::twipsToPixelsX(kLeft, this);
    const QRect r(left, ui::twipsToPixelsY(topTwips, this), ui::twipsToPixelsX(kWidth, this),
                  ui::twipsToPixelsY(heightTwips, this));
    // A fixed size keeps the window at exactly the given height, which toggleList() compares
    // against to tell the state.
    setFixedSize(r.size());
    setGeometry(r);
}

void frmNotificationforHemodialysis::resetEntries()
{
    for (QLabel *l : lblData)
        l->clear();
    for (QLineEdit *box : {txtDuration, txtDialyzer[0], txtDialyzer[1], txtConsultant[0], txtConsultant[1], txtResident[0],
                           txtResident[1], txtHeparin, txtPS})
        box->clear();
    txtDiagnosis->clear();
    txtOthers->clear();
    // The first option of each group is the default: AVF, Na and Cash.
    optAccessType[0]->setChecked(true);
    optDialysate[0]->setChecked(true);
    optTransaction[0]->setChecked(true);
    Picture6->hide();
    // The list is emptied and disabled so a double-click does nothing until
    // LoadHemodialysisRequests fills it.
    mshflexLsitHemodialysis->Clear();
    mshflexLsitHemodialysis->setRows(2);
    requestColumns().apply(*mshflexLsitHemodialysis);
    mshflexLsitHemodialysis->setEnabled(false);
}

int frmNotificationforHemodialysis::exec()
{
    // Reset runs before the reads, so the header and fields never carry values from an earlier
    // opening.
    resetEntries();
    try {
        GetServerDate();
        auto *date = static_cast<QDateEdit *>(dtpHemo[0]);
        // The minimum is lowered before setDate so the server's date is taken without clamping,
        // then raised to it.
        date->setMinimumDate(QDate(1752, 9, 14));
        date->setDate(gServerDate.date());
        date->setMinimumDate(gServerDate.date()); // no past day; any later one
        // The time starts one hour after the server's: 14:20:05 becomes 15:20:05.
        dtpHemo[1]->setTime(gServerDate.addSecs(3600).time());
        LoadDialyzerList();
        ShowHemodialysisPatient();
    } catch (const std::exception &e) {
        // Any failed read ends the opening here: the notice is shown and the window is never
        // displayed.
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    // The window opens folded, with the request list below its visible area.
    place(kFoldedTop, kFoldedHeight);
    // Focus starts in Duration, the first entry with no preset value.
    txtDuration->setFocus();
    return ui::Dialog::exec();
}

void frmNotificationforHemodialysis::LoadDialyzerList()
{
    // The dialyzer box's current text is the search prefix.
    refill(*mshflexDialyzer, dialyzerColumns(), [this] { return LoadDialyzers(txtDialyzer[0]->text()); });
}

void frmNotificationforHemodialysis::ShowHemodialysisPatient()
{
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    components::AdmissionRecord &adm = gPatientSearch->Admission;
    // The admission record is refreshed before ValidateAdmission reads it.
    adm.Refresh();
    const HemodialysisTextLimits limits = ReadHemodialysisTextLimits();
    // The limits are applied before the memo receives the admitting diagnosis.
    ui::setMemoLimit(txtDiagnosis, limits.diagnosis);
    ui::setMemoLimit(txtOthers, limits.others);
    // Cleared first, so an IdNum that fails ValidateAdmission leaves an empty admission and an
    // empty header; send() then takes that empty admission to the gate.
    m_admission = {};
    if (gPatientSearch->ValidateAdmission(m_idNum.trimmed())) {
        m_admission = AdmissionOf(adm);
        const components::PatientRecord &p = adm.Patient;
        lblData[0]->setText(p.Lastname.trimmed());
        lblData[1]->setText(p.FirstName.trimmed());
        lblData[2]->setText(p.MiddleName.trimmed());
        lblData[3]->setText(p.BirthDate.isValid() ? ui::formatDate(p.BirthDate, QStringLiteral("mm/dd/yyyy")) : QString());
        // Any Sex other than M, an empty one included, shows FEMALE.
        lblData[5]->setText(p.Sex == QLatin1String("M") ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
        lblData[6]->setText(adm.Room.Station.Code);
        lblData[7]->setText(adm.Room.RoomID);
        txtDiagnosis->setPlainText(adm.History.admittingdiagnosis);
        lblData[4]->setText(adm.Age());
    }
    // P shows the pay caption and any other class, empty included, the service caption; with no
    // class row the label stays as resetEntries left it.
    if (const std::optional<QString> cls = ReadPatientClass(m_idNum))
        lblData[8]->setText(*cls == QLatin1String("P") ? QStringLiteral("P-ay Patient") : QStringLiteral("S-ervice Patient"));
}

void frmNotificationforHemodialysis::showDialyzerPanel()
{
    try {
        LoadDialyzerList();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The panel's top-left is the box's bottom-left, mapped into the form's coordinates.
    const QPoint under = txtDialyzer[0]->mapTo(this, QPoint(0, txtDialyzer[0]->height()));
    Picture6->setGeometry(under.x(), under.y(), ui::twipsToPixelsX(3400, this), ui::twipsToPixelsY(2200, this));
    Picture6->raise();
    Picture6->show();
    // Focus is set on the grid and on its view so the list takes the keys as soon as it opens.
    mshflexDialyzer->setFocus();
    mshflexDialyzer->view()->setFocus();
}

void frmNotificationforHemodialysis::pickDialyzer()
{
    const ui::ColumnTable &t = dialyzerColumns();
    const int row = mshflexDialyzer->Row();
    const QString code = t.text(*mshflexDialyzer, row, "Code");
    // An empty code, as on a row with no dialyzer, leaves both boxes as they were; the panel
    // closes either way.
    if (!code.isEmpty()) {
        txtDialyzer[0]->setText(t.text(*mshflexDialyzer, row, "Description"));
        txtDialyzer[1]->setText(code);
    }
    Picture6->hide();
    txtDialyzer[0]->setFocus();
}

void frmNotificationforHemodialysis::lookUpDoctor(std::array<QLineEdit *, 2> &boxes)
{
    components::clsCodeSearch *search = CodeSearch();
    try {
        if (!search)
            throw std::runtime_error("The code search is not available.");
        if (!search->SearchListing(boxes[0]->text(), 1))
            return; // cancelled or nothing found: both boxes stay
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    const components::DoctorEntry &d = search->DoctorRecord;
    // The code goes to the hidden box and "Lastname, FirstName" to the visible one.
    boxes[1]->setText(d.ResultCode);
    boxes[0]->setText(d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed());
}

void frmNotificationforHemodialysis::send()
{
    HemodialysisSendResult result;
    try {
        GetServerDate();
        HemodialysisRequest r;
        r.admission = m_admission;
        // The request time is the server's clock, read just above, not the workstation's.
        r.requested = gServerDate;
        r.ward = lblData[6]->text();
        // The class label's first letter: "P-ay Patient" gives P, "S-ervice Patient" gives S, and
        // an empty label gives "".
        r.patientClass = lblData[8]->text().left(1);
        const QTime t = dtpHemo[1]->time();
        // Rebuilding the time from hour, minute and second drops any milliseconds.
        r.treatment = QDateTime(dtpHemo[0]->date(), QTime(t.hour(), t.minute(), t.second()));
        r.duration = txtDuration->text();
        r.accessType = checkedIndex(optAccessType);
        r.dialyzerId = txtDialyzer[1]->text();
        r.consultantId = txtConsultant[1]->text();
        r.residentId = txtResident[1]->text();
        r.diagnosis = txtDiagnosis->toPlainText();
        r.dialysate = checkedIndex(optDialysate);
        r.heparin = txtHeparin->text();
        r.protamineSulfate = txtPS->text();
        r.others = txtOthers->toPlainText();
        // Cash gives 0; otherwise, with Charge checked, 1.
        r.transactionType = optTransaction[0]->isChecked() ? 0 : 1;
        result = SendHemodialysisRequest(r);
    } catch (const std::exception &e) {
        // moved meanwhile: the room shown is hers now, the request waits to be sent again
        if (TellFailedSave(e, m_admission))
            lblData[7]->setText(m_admission.room);
        return;
    }
    // Refused because a request is pending: the message shows its time and the window stays open
    // with the entries kept.
    if (!result.sent) {
        ui::MsgBox(QStringLiteral("A notification was previously sent to HEMODIALYSIS at ") +
                       ui::formatDate(result.transDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")).trimmed() +
                       QStringLiteral("  and it is Pending."),
                   ui::Buttons::OK, ui::Icon::Question, kConfirmation);
        return;
    }
    ui::Notify(QStringLiteral("Hemodialysis notification successfully sent."));
    // accept() makes exec() answer Accepted.
    accept();
}

void frmNotificationforHemodialysis::toggleList()
{
    // The height alone tells the state: equal to the folded height means folded, so the window
    // unfolds and loads the list; any other height folds it back.
    if (height() == ui::twipsToPixelsY(kFoldedHeight, this)) {
        place(0, kUnfoldedHeight);
        LoadHemodialysisRequests();
    } else {
        place(kFoldedTop, kFoldedHeight);
    }
}

void frmNotificationforHemodialysis::LoadHemodialysisRequests()
{
    ui::FlexGrid &g = *mshflexLsitHemodialysis;
    bool filled = false;
    try {
        // gStationCode selects the ward whose requests are listed.
        filled = refill(g, requestColumns(), [] { return ReadHemodialysisRequests(gStationCode); });
    } catch (const std::exception &e) {
        g.setEnabled(false);
        ShowErrorNotice(e);
        return;
    }
    // An empty answer keeps two rows and a disabled grid, so double-clicks do nothing.
    if (!filled)
        g.setRows(2);
    g.setEnabled(filled);
}

void frmNotificationforHemodialysis::revoke()
{
    ui::FlexGrid &g = *mshflexLsitHemodialysis;
    const QString key = requestColumns().text(g, g.Row(), "RequestNum").trimmed();
    // the list holds every baby of the ward: the request's own admission is the row's
    const QString idNum = requestColumns().text(g, g.Row(), "IDNum").trimmed();
    // A disabled list (empty, failed or not yet loaded) or a row without a request number ends
    // here.
    if (!g.isEnabled() || key.isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this request?"), ui::Buttons::YesNo, ui::Icon::Question,
                   kConfirmation) != ui::Answer::Yes)
        return;
    bool revoked = false;
    try {
        revoked = RevokeHemodialysisRequest(idNum, key);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (revoked)
        ui::Notify(QStringLiteral("Request successfully revoked."));
    else
        ui::Notify(QStringLiteral("Request was not revoked! It is no longer pending."), ui::Icon::Warning);
    // The list is reloaded after either answer so it shows the request's current status; an error
    // above returns before this.
    LoadHemodialysisRequests();
}

void ShowNotificationforHemodialysis(const Admission &admission)
{
    // The single instance gets the admission's numbers before exec(), which reads the patient by
    // IdNum.
    frmNotificationforHemodialysis &w = frmNotificationforHemodialysis::instance();
    w.setIdNum(admission.idNum);
    w.setHospNum(admission.hospNum);
    w.exec();
    // The window is unloaded after every exec(), whether it sent, was closed or failed to open.
    frmNotificationforHemodialysis::unload();
}
