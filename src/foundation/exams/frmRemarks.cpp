/*
 * Runs the Remarks Entry dialog for one exam being ordered. build creates and wires the widgets,
 * then load (from the constructor) resets the shared order answers and, for a laboratory exam,
 * fills the specimen and STAT defaults. exec runs activate, which picks the visible parts and the
 * window height from the department, the client rules and the parameters, then shows the dialog
 * modally. confirm checks the test time, reason and specimen, writes the answers and any changed
 * transplant or dialysis tags, then clears the static department and exam ids. m_scheduleShown is
 * set in activate and read by layOut and confirm, and m_shownFlags is set by showFlags and
 * compared in confirm.
 */
#include "foundation/exams/frmRemarks.h"
#include "foundation/state/ClientRules.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/ServerClock.h"
#include "foundation/exams/DoctorLookUp.h"
#include "foundation/exams/ExamRequestData.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/RequestGate.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

namespace {

// The code of a transplant or dialysis label as the boxes and the chart's tags spell it;
// `otherwise` for one they do not know.
QString transplantCode(const QString &label, const QString &otherwise)
{
    // Trims first, so " Transplant" gives "1"; both spellings of the non-transplant label give
    // "0"; any other label yields the trimmed `otherwise`.
    const QString l = label.trimmed();
    if (l == u"Non-Transplant" || l == u"Non_Transplant")
        return QStringLiteral("0");
    return l == u"Transplant" ? QStringLiteral("1") : otherwise.trimmed();
}

// Same scheme as transplantCode: "None" gives "0", "Pre-Dialysis" "1", "Post-Dialysis" "2"; any
// other label falls back to the trimmed `otherwise`.
QString dialysisCode(const QString &label, const QString &otherwise)
{
    const QString l = label.trimmed();
    if (l == u"None")
        return QStringLiteral("0");
    if (l == u"Pre-Dialysis")
        return QStringLiteral("1");
    return l == u"Post-Dialysis" ? QStringLiteral("2") : otherwise.trimmed();
}

const QString kRemarksNotification = QStringLiteral("Notification");
const QString kSchedulePicture = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
// In twips, like every size and position below; layOut converts each one to pixels per axis.
constexpr int kFormWidth = 5520;
// Handed to ui::memo for each of the three memo boxes (remarks, reason, on-call).
constexpr int kMaxText = 100;
// The window's heights (twips, title bar included): plain, with the reader section, with the
// date and time to be tested.
constexpr int kPlainHeight = 4200, kReaderHeight = 5730, kScheduleHeight = 5000;
// setFixedSize sets the client area, so layOut subtracts this: the plain height gives 4200 - 450 =
// 3750 twips inside.
constexpr int kTitleBar = 450;

// Gates the reader section in activate and whether load clears, and confirm writes, the requesting
// doctor and on-call answers.
bool asksDoctorAndReader() { return clientRules().remarksAskDoctorAndReader; }

QFrame *frame(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Built once on first call and shared by every grid using it. Code and Description are read back
// by name in appendSpecimens and pickSpecimen, and the first two columns have width 0.
const ui::ColumnTable &frmRemarks::specimenColumns()
{
    static const ui::ColumnTable table = {
        {"", QString(), 0, {}},
        {"Code", QString(), 0, {}},
        {"Description", QStringLiteral("List of Specimens"), 3000, Qt::AlignLeft},
    };
    return table;
}

// load runs here, so the department and exam ids must already be set before the single instance is
// first created.
frmRemarks::frmRemarks()
{
    build();
    load();
}

void frmRemarks::build()
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblExam = caption(this, "lblExam", QStringLiteral("Examination Type"));
    const QString optionCaptions[] = {QStringLiteral("Routine"), QStringLiteral("Stat")};
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(optionCaptions[i], this);
        optType[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    }
    optType[0]->setChecked(true); // as laid out; selecting it later empties the remarks
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));

    fraSpecimen = frame(this, "fraSpecimen");
    lblSpecimen[0] = caption(fraSpecimen, "lblSpecimen_0", QStringLiteral("Specimen"));
    lblSpecimen[1] = caption(fraSpecimen, "lblSpecimen_1", QString());
    // The boxed white label stands in for a read-only field showing the chosen specimen.
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    QPalette white = lblSpecimen[1]->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSpecimen[1]->setPalette(white);
    cmdSpecimen = ui::button(fraSpecimen, "cmdSpecimen", QStringLiteral("..."));

    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    // Hidden until activate shows it for US and XR.
    chkPortable->hide();

    txtRemarks = ui::memo(this, "txtRemarks", kMaxText);
    txtReason = ui::memo(this, "txtReason", kMaxText);
    txtOnCall = ui::memo(this, "txtOnCall", kMaxText);
    lblRemarks[0] = caption(this, "lblRemarks_0", QStringLiteral("Remarks"));
    lblRemarks[1] = caption(this, "lblRemarks_1", QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"));
    lblRemarks[2] = caption(this, "lblRemarks_2", QStringLiteral("On-Call(Remakrs)"));

    fraEnter = frame(this, "fraEnter");
    // Enter types a new line in the remarks; Alt+E confirms from any box
    Command1 = ui::button(fraEnter, "Command1", QStringLiteral("&Enter"));

    Frame2 = frame(this, "Frame2");
    Label5 = caption(Frame2, "Label5", QStringLiteral("Reader"));
    txtRequestingDoctor[2] = ui::textBox(Frame2, "txtRequestingDoctor_2", 20);
    Label6 = caption(Frame2, "Label6", QStringLiteral("-"));
    Label6->setAlignment(Qt::AlignCenter);
    txtRequestingDoctor[3] = ui::textBox(Frame2, "txtRequestingDoctor_3", 100);
    txtRequestingDoctor[3]->setEnabled(false);
    cmdReqDoc = ui::button(Frame2, "cmdReqDoc", QStringLiteral("..."));
    cmdReqDoc->setToolTip(QStringLiteral("Search doctor"));

    fmaTestDateandTime = frame(this, "fmaTestDateandTime");
    lblRemarks[3] = caption(fmaTestDateandTime, "lblRemarks_3", QStringLiteral("Date and Time to be Tested"));
    dtpDateSched = ui::datePicker(fmaTestDateandTime, "dtpDateSched");
    dtpTimeSched = new QTimeEdit(fmaTestDateandTime);
    dtpTimeSched->setObjectName(QStringLiteral("dtpTimeSched"));
    dtpTimeSched->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // Hidden until activate finds the test-time parameter on.
    fmaTestDateandTime->hide();

    Picture1 = frame(this, "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    lblHeading = caption(Picture1, "lblHeading", QStringLiteral("Click on the list to select specimen"));
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    // The specimen pop-up stays hidden until fillSpecimenList reads at least one specimen.
    Picture1->hide();

    cboTransplant = new QComboBox(this);
    cboTransplant->setObjectName(QStringLiteral("cboTransplant"));
    cboTransplant->setEditable(true); // it carries whatever label the admission has
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboDialysis = new QComboBox(this);
    cboDialysis->setObjectName(QStringLiteral("cboDialysis"));
    cboDialysis->setEditable(true);
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    lblDept = caption(this, "lblDept", QString());
    lblLBExamID = caption(this, "lblLBExamID", QString());
    // These four are never shown: the combos hold the admission's tag labels and the labels hold
    // the laboratory department and exam code.
    for (QWidget *w : std::initializer_list<QWidget *>{cboTransplant, cboDialysis, lblDept, lblLBExamID})
        w->hide();

    // Keys: the window sees them first; Esc cancels.
    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    keys.setEscCloses(true);
    // Each typed character of the remarks and reason goes through AllUppers before it reaches the
    // box.
    auto upper = [](int &a) { a = components::clsKeyPress::AllUppers(a); };
    ui::Keys::of(txtRemarks).onKeyPress(upper);
    ui::Keys::of(txtReason).onKeyPress(upper);
    ui::Keys &reader = ui::Keys::of(txtRequestingDoctor[2]);
    // Enter in the reader's code box is swallowed (key set to 0) instead of reaching the box; the
    // stale name is cleared and the code is looked up.
    reader.onKeyDown([this](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        key = 0;
        txtRequestingDoctor[3]->clear();
        lookUpReader(true);
    });
    reader.onKeyPress([](int &a) {
        // Character 13 is the Enter character; it is left unchanged and everything else is
        // uppercased.
        if (a != 13)
            a = components::clsKeyPress::AllUppers(a);
    });
    // Lets eventFilter validate the reader code when the focus leaves the box.
    txtRequestingDoctor[2]->installEventFilter(this);

    // Choosing Routine empties the remarks and choosing Stat writes STAT into them, so the remarks
    // follow the option the nurse picks.
    connect(optType[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txtRemarks->clear();
    });
    connect(optType[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txtRemarks->setPlainText(QStringLiteral("STAT"));
    });
    connect(chkAMPickUp, &QCheckBox::toggled, this, &frmRemarks::amPickUpChanged);
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::fillSpecimenList);
    connect(mshflexSpecimen, &ui::FlexGrid::Picked, this, &frmRemarks::pickSpecimen);
    connect(cmdReqDoc, &QPushButton::clicked, this, [this] { lookUpReader(false); });
    connect(Command1, &QPushButton::clicked, this, &frmRemarks::confirm);
    // A first layout at the plain height; activate lays the window out again once it knows which
    // sections show.
    layOut(kPlainHeight);
}

// The StatOptionButtons override handed to SetStatOptions through *this; index 0 is Routine and 1
// is Stat.
QAbstractButton *frmRemarks::Option1(int index) const { return optType[size_t(index)]; }

// Compares the trimmed static department id, so "LB " also counts as laboratory.
bool frmRemarks::isLab() const { return s_deptId.trimmed() == QLatin1String("LB"); }

void frmRemarks::load()
{
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    // Every answer of one exam starts afresh, so Esc never hands back the previous exam's.
    gOrderStat = gStatBypass ? QStringLiteral("Y") : QStringLiteral("N");
    gOrderRemarks.clear();
    gOrderReason.clear();
    gOrderPortable = false;
    gOrderAMPickUp = false;
    // confirm only refuses an empty id, so this "0" passes the specimen check whenever the
    // specimen label has text.
    gSpecimenId = QStringLiteral("0");
    gRemarksCancelled = false;
    // Cleared only for the client whose rule asks for them; the others keep their previous values.
    if (asksDoctorAndReader()) {
        gOrderRequestingDoctor.clear();
        gOrderOnCall.clear();
    }
    resetSpecimenGrid();
    // Records the flags as shown, so confirm can tell whether the nurse changed them.
    showFlags();
    if (isLab()) {
        // The hidden labels keep the ids; amPickUpChanged reads lblLBExamID to reapply the STAT
        // rule.
        lblDept->setText(s_deptId);
        lblLBExamID->setText(s_examId);
        try {
            // The exam's default specimen; on a read error the notice shows and loading goes on
            // with the label unchanged.
            lblSpecimen[1]->setText(GetLabExamSpecimen(s_examId.trimmed()));
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
        fillSpecimenList();
        // Sets the exam's own Routine or Stat choice; activate overrides it only under the bypass.
        applyStatDefault(s_examId.trimmed());
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
}

int frmRemarks::exec()
{
    // Here and not on every activation: the reader look-up's list closing must not reset
    // the nurse's choices.
    activate();
    // what the nurse types at once is the remarks, and a space there never ticks a box
    txtRemarks->setFocus();
    return ui::Dialog::exec();
}

void frmRemarks::activate()
{
    // Reset on each showing; only confirm writes the box's state back.
    gOrderPortable = false;
    const QString dept = s_deptId.trimmed();
    if (isLab())
        fillSpecimenList();
    chkPortable->setVisible(dept == u"US" || dept == u"XR");
    chkAMPickUp->setVisible(isLab());
    // Only the bypass overrides the choice: the exam's own STAT rule, set while loading,
    // stands (an always-STAT exam must not go in as routine).
    if (gStatBypass) {
        optType[1]->setChecked(true);
        optType[0]->setEnabled(false);
        optType[1]->setEnabled(false);
    }

    // Checks gOrderDept, not the static department id, and only for the client that asks for the
    // reader.
    const bool reader = asksDoctorAndReader() && gOrderDept == u"HS";
    txtRequestingDoctor[2]->setEnabled(reader);
    cmdReqDoc->setEnabled(reader);
    // Set before layOut below, which moves the Enter button when it is true; confirm checks the
    // time only when it is true.
    m_scheduleShown = gParameters().ShowSchedExamReq();
    // The test time wins: with it shown, the reader and on-call parts are hidden even when the
    // reader applies.
    Frame2->setVisible(reader && !m_scheduleShown);
    lblRemarks[2]->setVisible(reader && !m_scheduleShown);
    txtOnCall->setVisible(reader && !m_scheduleShown);
    fmaTestDateandTime->setVisible(m_scheduleShown);
    // Schedule height 5000 is used even where the reader applies, since the reader is hidden then.
    layOut(m_scheduleShown ? kScheduleHeight : reader ? kReaderHeight : kPlainHeight);
    if (!m_scheduleShown)
        return;
    try {
        GetServerDate(); // the default and the check below both go by the clock of this showing
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // An empty or unparsable stored schedule falls back to the server time just read; if that read
    // failed, it is whatever gServerDate held before.
    QDateTime shown = gOrderSchedule.isEmpty() ? QDateTime() : ui::parseDate(gOrderSchedule);
    if (!shown.isValid())
        shown = gServerDate;
    dtpDateSched->setDate(shown.date());
    dtpTimeSched->setTime(shown.time());
}

void frmRemarks::layOut(int heightTwips)
{
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // Example: 5520 twips wide; the reader height gives 5730 - 450 = 5280 twips of client area,
    // which holds the on-call box ending at 5160.
    setFixedSize(x(kFormWidth), y(heightTwips - kTitleBar));
    // 120-twip margins: children of the frames span 5280 twips, their right edge at 5400.
    const int inner = kFormWidth - 240, right = kFormWidth - 120;
    lblExam->setGeometry(x(120), y(60), x(1620), y(255));
    optType[0]->setGeometry(x(1740), y(60), x(1000), y(255));
    optType[1]->setGeometry(x(2760), y(60), x(780), y(255));
    chkAMPickUp->setGeometry(x(3600), y(60), x(right - 3600), y(255));
    fraSpecimen->setGeometry(x(120), y(330), x(inner), y(345));
    lblSpecimen[0]->setGeometry(0, y(30), x(1380), y(285));
    lblSpecimen[1]->setGeometry(x(1380), y(30), x(inner - 1380 - 420), y(285));
    cmdSpecimen->setGeometry(x(inner - 375), y(15), x(375), y(315));
    chkPortable->setGeometry(x(1500), y(720), x(2400), y(255));
    lblRemarks[0]->setGeometry(x(120), y(1020), x(inner), y(255));
    txtRemarks->setGeometry(x(120), y(1290), x(inner), y(720));
    lblRemarks[1]->setGeometry(x(120), y(2160), x(inner), y(255));
    txtReason->setGeometry(x(120), y(2400), x(inner), y(720));
    // With the test time asked, it takes the Enter button's place and the button goes below.
    const int enterTop = m_scheduleShown ? 3240 + 615 + 100 : 3240;
    // With the time asked the button frame starts at 3955, below the test-time frame (3240 to
    // 3855); otherwise at 3240, where the test-time frame would be.
    fraEnter->setGeometry(x(120), y(enterTop), x(inner), y(435));
    Command1->setGeometry(x(inner - 1335), y(45), x(1335), y(375));
    Frame2->setGeometry(x(120), y(3720), x(inner), y(435));
    Label5->setGeometry(0, y(60), x(720), y(315));
    txtRequestingDoctor[2]->setGeometry(x(720), y(60), x(735), y(315));
    Label6->setGeometry(x(1455), y(60), x(150), y(315));
    txtRequestingDoctor[3]->setGeometry(x(1605), y(60), x(inner - 1605 - 420), y(315));
    cmdReqDoc->setGeometry(x(inner - 375), y(60), x(375), y(315));
    lblRemarks[2]->setGeometry(x(120), y(4200), x(inner), y(255));
    txtOnCall->setGeometry(x(120), y(4440), x(inner), y(720));
    fmaTestDateandTime->setGeometry(x(120), y(3240), x(inner), y(615));
    lblRemarks[3]->setGeometry(0, 0, x(inner), y(255));
    dtpDateSched->setGeometry(0, y(270), x(1800), y(330));
    dtpTimeSched->setGeometry(x(1920), y(270), x(1800), y(330));
    // the specimens' pop-up ends above the Enter button, which stays in reach while it shows
    const int listBottom = std::min(600 + 2745, enterTop - 60);
    // Plain: listBottom = min(3345, 3180) = 3180, so the pop-up is 2580 twips tall and the grid
    // 2160; with the time asked it is 3345, giving 2745 and 2325.
    Picture1->setGeometry(x(1320), y(600), x(3795), y(listBottom - 600));
    lblHeading->setGeometry(x(60), y(60), x(3675), y(255));
    mshflexSpecimen->setGeometry(x(60), y(360), x(3675), y(listBottom - 600 - 420));
    // Raised above the remarks and reason boxes it overlaps.
    Picture1->raise();
}

void frmRemarks::resetSpecimenGrid()
{
    mshflexSpecimen->Clear();
    // Two rows: row 1 is the empty slot appendSpecimens fills first.
    mshflexSpecimen->setRows(2);
    specimenColumns().apply(*mshflexSpecimen);
}

bool frmRemarks::appendSpecimens(ui::FlexGrid &grid, const QString &examCode)
{
    const ui::ColumnTable &cols = specimenColumns();
    bool any = false;
    // The first record goes into row 1 while its Code is empty, and each later one adds a row.
    // Three specimens fill rows 1 to 3, leaving Rows() at 4. A record with an empty Code leaves
    // row 1 looking empty, so the next overwrites it.
    for (db::Recordset rs = ReadLabExamSpecimens(examCode.trimmed()); !rs.IsEOF(); rs.MoveNext()) {
        int row = 1;
        if (!cols.text(grid, 1, "Code").isEmpty()) {
            grid.setRows(grid.Rows() + 1);
            row = grid.Rows() - 1;
        }
        cols.setText(grid, row, "Code", rs["Code"].text());
        cols.setText(grid, row, "Description", rs["Description"].text());
        any = true;
    }
    return any;
}

void frmRemarks::fillSpecimenList()
{
    // The grid is reset on every call, so repeated calls from load, activate and confirm never
    // stack rows.
    resetSpecimenGrid();
    if (!gMultipleSpecimens) {
        Picture1->hide();
        return;
    }
    bool any = false;
    try {
        any = appendSpecimens(*mshflexSpecimen, s_examId);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    if (any) {
        Picture1->show();
        Picture1->raise();
    }
}

void frmRemarks::pickSpecimen()
{
    const ui::ColumnTable &cols = specimenColumns();
    const int row = mshflexSpecimen->Row();
    // The clicked row's Code becomes the order's specimen id and its Description the shown
    // specimen.
    gSpecimenId = cols.text(*mshflexSpecimen, row, "Code");
    lblSpecimen[1]->setText(cols.text(*mshflexSpecimen, row, "Description"));
    Picture1->hide();
}

void frmRemarks::mousePressEvent(QMouseEvent *e)
{
    // A click on the window itself closes the open specimen pop-up without picking.
    if (Picture1->isVisible())
        Picture1->hide();
    ui::Dialog::mousePressEvent(e);
}

void frmRemarks::applyStatDefault(const QString &examCode)
{
    try {
        // Errors show the notice and leave the options as they were.
        SetStatOptions(examCode, *this);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmRemarks::amPickUpChanged(bool ticked)
{
    // Ticking disables Stat and checks Routine; gOrderAMPickUp follows the box immediately, and
    // confirm writes it again.
    if (ticked) {
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        optType[1]->setEnabled(false);
        optType[0]->setChecked(true);
        gOrderAMPickUp = true;
        return;
    }
    txtRemarks->clear();
    optType[1]->setEnabled(true);
    // Unticking reapplies the exam's STAT rule from the code kept at load in the hidden label.
    applyStatDefault(lblLBExamID->text().trimmed());
    gOrderAMPickUp = false;
}

// The reader of a heart-station exam (client TIB). True when the code names a doctor.
bool frmRemarks::lookUpReader(bool fromValidation)
{
    // From Enter or the focus leaving, the name box is disabled; the button look-up leaves its
    // state.
    if (fromValidation)
        txtRequestingDoctor[3]->setEnabled(false);
    std::optional<FoundDoctor> found;
    try {
        // The raw box text is passed, untrimmed; a failed read counts as not found.
        found = FindDoctor(txtRequestingDoctor[2]->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::Buttons::OK, ui::Icon::Information, kRemarksNotification);
        return false;
    }
    // The boxes take the code and name as FindDoctor returns them.
    txtRequestingDoctor[2]->setText(found->code);
    txtRequestingDoctor[3]->setText(found->name);
    return true;
}

bool frmRemarks::eventFilter(QObject *o, QEvent *e)
{
    // isVisible keeps the check from running while the window is not shown.
    if (o == txtRequestingDoctor[2] && e->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Only Tab, Shift+Tab and mouse moves validate; other focus losses, such as the window
        // losing activation, do not. On failure the focus is sent back queued, after the current
        // focus change completes.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
            !lookUpReader(true))
            QMetaObject::invokeMethod(txtRequestingDoctor[2], [box = txtRequestingDoctor[2]] { box->setFocus(); },
                                      Qt::QueuedConnection);
    }
    return ui::Dialog::eventFilter(o, e);
}

QString frmRemarks::pickedSchedule() const
{
    // Date and time joined and written in kSchedulePicture form; confirm parses the same text back
    // to compare it.
    return ui::formatDate(QDateTime(dtpDateSched->date(), dtpTimeSched->time()), kSchedulePicture);
}

void frmRemarks::confirm()
{
    // The test time first: a refused time leaves every answer, the tags and the department
    // as they were.
    QString schedule;
    if (m_scheduleShown) {
        schedule = pickedSchedule();
        QDateTime now = gServerDate;
        // Milliseconds dropped: at server time 10:15:30.750, a picked 10:15:30 is not earlier and
        // passes.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        if (ui::parseDate(schedule) < now) {
            ui::MsgBox(QStringLiteral("Invalid date or time. Must not be earlier than the current date or time."), ui::Buttons::OK,
                       ui::Icon::Warning);
            return;
        }
    }
    const QString dept = s_deptId.trimmed();
    static const QStringList radiology = {QStringLiteral("XR"), QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("MI"),
                                          QStringLiteral("MR")};
    // The reason is needed for the five radiology departments when the client rule or
    // gRequireRadioReason asks, and only whitespace counts as blank.
    if ((clientRules().radiologyNeedsReason || gRequireRadioReason) && radiology.contains(dept) && txtReason->toPlainText().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter reason of procedure."), ui::Buttons::OK, ui::Icon::Critical, kRemarksNotification);
        txtReason->setFocus();
        return;
    }
    // Written before the specimen check, so a refusal there keeps these values.
    gOrderPortable = chkPortable->isChecked();
    if (asksDoctorAndReader()) {
        gOrderRequestingDoctor = txtRequestingDoctor[2]->text();
        gOrderOnCall = txtOnCall->toPlainText();
    }
    // Refused when either the id or the shown specimen is empty; the list is offered again.
    if (isLab() && (gSpecimenId.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        ui::MsgBox(QStringLiteral("Please select specimen."), ui::Buttons::OK, ui::Icon::Warning, kRemarksNotification);
        fillSpecimenList();
        return;
    }
    gOrderStat = optType[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    gOrderRemarks = txtRemarks->toPlainText();
    gOrderReason = txtReason->toPlainText();
    // Labels the converters do not know fall back to the shown codes, so they count as unchanged.
    const OtherInfo wanted{transplantCode(cboTransplant->currentText(), m_shownFlags.transplantId),
                           dialysisCode(cboDialysis->currentText(), m_shownFlags.dialysisId)};
    try {
        // flags she left as shown are not written back over another station's
        if (wanted != m_shownFlags)
            SaveAdmissionOtherInfo(gCurrentChart.admission, m_shownFlags, wanted);
        // Reloaded after a write, or when nothing was written, so the chart's tags match the
        // store.
        LoadPatientTags();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // the boxes show what is stored now, so her next choice is compared with that
        try {
            // A second reload failure is ignored; showFlags then shows whatever the tags now hold
            // and records it as shown.
            LoadPatientTags();
        } catch (const std::exception &) {
        }
        showFlags();
        return;
    }
    gOrderAMPickUp = chkAMPickUp->isChecked();
    // The ids and department are cleared only here; a cancel keeps them.
    s_examId.clear();
    s_deptId.clear();
    gOrderDept.clear();
    if (m_scheduleShown)
        gOrderSchedule = schedule;
    accept();
}

void frmRemarks::showFlags()
{
    // Setting the text of the editable combos shows any label, even one not in their lists.
    cboDialysis->setCurrentText(gDialysisLabel);
    cboTransplant->setCurrentText(gTransplantLabel);
    // Codes, not labels, are kept, so confirm compares like with like.
    m_shownFlags = {transplantCode(gTransplantLabel, gTransplantId), dialysisCode(gDialysisLabel, gDialysisId)};
}

void frmRemarks::reject()
{
    // Marks the answers as cancelled before the base closes the dialog; the answers load reset are
    // kept as they are.
    gRemarksCancelled = true;
    ui::Dialog::reject();
}
