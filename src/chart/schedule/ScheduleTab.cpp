/*
 * Builds the operation-schedule tab: a month calendar kept to the server's month, a day view of
 * the operating rooms' bookings with a detail pane laid over it, and a request form.
 * LoadOperatingRooms sets up the rooms and day settings. ResetScheduleEntry reloads the selected
 * day and resets the form to the server date; it runs after a click in the current month and after
 * each save. Saving and listing requests both pass the operating-room gate first. A save then
 * checks the form, re-reads the server clock and hands an ORScheduleRequest to
 * SaveScheduleRequest.
 */
#include "chart/schedule/ScheduleTab.h"
#include "chart/schedule/ScheduleData.h"
#include "chart/schedule/frmScheduleRequestStatus.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/DayScheduler.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

using ui::kNotification;

// "2:00:00 PM" for 14:xx: the hour a request starts by default.
QString hourText(const QTime &t)
{
    // Hours 0 and 12 both show as 12, and minutes are dropped: 0:40 gives "12:00:00 AM" and 12:05
    // gives "12:00:00 PM".
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:00:00 %2").arg(h).arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Months are counted continuously, so December of one year and January of the next differ by one
// and comparisons hold across a year end.
int monthIndex(const QDate &d)
{
    return d.year() * 12 + d.month();
}

} // namespace

// The 23 whole hours from 1 AM to 11 PM, built once. Entry i is hour i + 1, which saveRequest
// relies on; midnight is not offered.
const QStringList &ScheduleTab::StartTimes()
{
    static const QStringList times = [] {
        QStringList out;
        for (int h = 1; h < 24; ++h)
            out << hourText(QTime(h, 0));
        return out;
    }();
    return times;
}

ScheduleTab::ScheduleTab(QLineEdit *txtId, QLineEdit *txtPno, QLineEdit *txtPatient, QWidget *parent)
    : QWidget(parent), m_txtId(txtId), m_txtPno(txtPno), m_txtPatient(txtPatient)
{
    setObjectName(QStringLiteral("ScheduleTab"));
    // Slot 1 of the button array stays empty; only slots 0, 2 and 3 get buttons and click
    // handlers.
    cmdSaveSchedule[1] = nullptr;
    cmdSaveSchedule[3] = ui::button(this, "cmdSaveSchedule_3", QStringLiteral("List of Requests Entered"));

    fraMonth = new QGroupBox(this);
    fraMonth->setObjectName(QStringLiteral("fraMonth"));
    MonthView1 = new QCalendarWidget(fraMonth);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    (new QVBoxLayout(fraMonth))->addWidget(MonthView1);

    fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), this);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    dtpSchedule_0 = ui::datePicker(fraSchedule, "dtpSchedule_0");
    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    cboStartTime->addItems(StartTimes());
    cboStartTime->setMaxVisibleItems(12);
    // Each pair holds a read-only code box, sized for about six wide characters and filled only by
    // the code search. Beside it is the editable name box whose text the search starts from.
    auto pair = [this](QLineEdit **two, const char *codeName, const char *nameName) {
        two[0] = ui::textBox(fraSchedule, codeName, 20);
        two[0]->setReadOnly(true);
        two[0]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) + 10);
        two[1] = ui::textBox(fraSchedule, nameName, 100);
    };
    pair(txtOperation, "txtOperation_0", "txtOperation_1");
    pair(txtSurgeon, "txtSurgeon_0", "txtSurgeon_1");
    pair(txtAnesthesiologist, "txtAnesthesiologist_0", "txtAnesthesiologist_1");
    cmdProcedure = ui::button(fraSchedule, "cmdProcedure", QStringLiteral("..."));
    Command1 = ui::button(fraSchedule, "Command1", QStringLiteral("..."));
    Command2 = ui::button(fraSchedule, "Command2", QStringLiteral("..."));
    for (QPushButton *b : {cmdProcedure, Command1, Command2}) {
        b->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
        b->setFocusPolicy(Qt::NoFocus);
    }
    txtScheduleRemarks = ui::memo(fraSchedule, "txtScheduleRemarks");
    txtScheduleRemarks->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);
    cmdSaveSchedule[0] = ui::button(fraSchedule, "cmdSaveSchedule_0", QStringLiteral("Save"));

    auto *form = new QGridLayout(fraSchedule);
    int r = 0;
    // Each call takes two grid rows: the caption across all three columns, then the field. With a
    // second box, the code sits in column 0, the name in the stretching column 1 and the button in
    // column 2.
    auto row = [&](const char *caption, QWidget *w, QWidget *x = nullptr, QWidget *button = nullptr) {
        form->addWidget(new QLabel(QLatin1String(caption), fraSchedule), r++, 0, 1, 3);
        form->addWidget(w, r, 0, 1, x ? 1 : 3);
        if (x)
            form->addWidget(x, r, 1);
        if (button)
            form->addWidget(button, r, 2);
        ++r;
    };
    auto *when = new QWidget(fraSchedule);
    auto *whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    auto *dateBox = new QVBoxLayout;
    dateBox->addWidget(new QLabel(QStringLiteral("Schedule Date:"), when));
    dateBox->addWidget(dtpSchedule_0);
    auto *timeBox = new QVBoxLayout;
    timeBox->addWidget(new QLabel(QStringLiteral("Starting Time :"), when));
    timeBox->addWidget(cboStartTime);
    whenRow->addLayout(dateBox);
    whenRow->addLayout(timeBox, 1);
    form->addWidget(when, r++, 0, 1, 3);
    row("Procedure:", txtOperation[0], txtOperation[1], cmdProcedure);
    row("Surgeon", txtSurgeon[0], txtSurgeon[1], Command1);
    row("Anesthesiologist", txtAnesthesiologist[0], txtAnesthesiologist[1], Command2);
    row("Remarks", txtScheduleRemarks);
    form->addWidget(cmdSaveSchedule[0], r++, 0, 1, 3, Qt::AlignRight);
    form->setColumnStretch(1, 1);

    Schedule1 = new ui::DayScheduler(this);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    Schedule1->setColumnWidth(150);
    Schedule1->setRowHeight(24);

    pictSchedule = new QGroupBox(QStringLiteral("Scheduled Details"), this);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    pictSchedule->setAutoFillBackground(true);
    txtScheduleRoom_2 = ui::readOnlyBox(pictSchedule, "txtScheduleRoom_2");
    txtDuration_5 = ui::readOnlyBox(pictSchedule, "txtDuration_5");
    txtDuration_2 = ui::readOnlyBox(pictSchedule, "txtDuration_2");
    txtDuration_3 = ui::readOnlyBox(pictSchedule, "txtDuration_3");
    txtDuration_4 = ui::memo(pictSchedule, "txtDuration_4");
    txtDuration_4->setReadOnly(true);
    cmdSaveSchedule[2] = ui::button(pictSchedule, "cmdSaveSchedule_2", QStringLiteral("Exit"));
    auto *details = new QGridLayout(pictSchedule);
    const std::pair<const char *, QWidget *> lines[] = {{"Room", txtScheduleRoom_2},
                                                        {"Schedule Date", txtDuration_5},
                                                        {"Starting Time", txtDuration_2},
                                                        {"Length/Duration", txtDuration_3},
                                                        {"Details", txtDuration_4}};
    int d = 0;
    for (const auto &[caption, box] : lines) {
        details->addWidget(new QLabel(QLatin1String(caption), pictSchedule), d, 0, Qt::AlignTop);
        details->addWidget(box, d++, 1);
    }
    details->addWidget(cmdSaveSchedule[2], d, 1, Qt::AlignRight);
    details->setColumnStretch(1, 1);
    pictSchedule->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    pictSchedule->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(cmdSaveSchedule[3]);
    left->addWidget(fraMonth);
    left->addWidget(fraSchedule);
    left->addStretch();
    auto *right = new QGridLayout;
    right->addWidget(Schedule1, 0, 0);
    // The details pane shares the day view's cell, aligned top-right, so showing it covers part of
    // the view instead of shifting the layout.
    right->addWidget(pictSchedule, 0, 0, Qt::AlignTop | Qt::AlignRight); // over the view
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(MonthView1, &QCalendarWidget::clicked, this, &ScheduleTab::MonthView1_DateClick);
    connect(MonthView1, &QCalendarWidget::activated, this, &ScheduleTab::MonthView1_DateClick);
    connect(Schedule1, &ui::DayScheduler::selectionChanged, this, &ScheduleTab::Schedule1_SelectionChanged);
    for (int i : {0, 2, 3})
        connect(cmdSaveSchedule[i], &QPushButton::clicked, this, [this, i] { cmdSaveSchedule_Click(i); });
    connect(cmdProcedure, &QPushButton::clicked, this, [this] { search(Procedure); });
    connect(Command1, &QPushButton::clicked, this, [this] { search(Surgeon); });
    connect(Command2, &QPushButton::clicked, this, [this] { search(Anesthesiologist); });
    // Enter in the procedure name is swallowed and starts the search; other keys pass unchanged.
    ui::Keys::of(txtOperation[1]).onKeyPress([this](int &ascii) {
        if (ascii == 13) {
            ascii = 0;
            search(Procedure);
        }
    });
    for (Field f : {Surgeon, Anesthesiologist})
        ui::Keys::of(boxes(f)[1]).onKeyPress([this, f](int &ascii) {
            if (ascii != 13) {
                ascii = components::clsKeyPress::AllUppers(ascii);
                return;
            }
            ascii = 0;
            if (search(f))
                ui::focusNext(boxes(f)[1]);
        });
}

QLineEdit **ScheduleTab::boxes(Field f)
{
    return f == Procedure ? txtOperation : f == Surgeon ? txtSurgeon : txtAnesthesiologist;
}

// Returns true once a code and its name are written into the field's boxes. Returns false when the
// search was cancelled or failed, with any error already shown. A procedure search sets the
// section to "OR" first; a doctor is shown as "Lastname, FirstName" with both parts trimmed.
bool ScheduleTab::search(Field f)
{
    components::clsCodeSearch *codes = CodeSearch();
    QLineEdit **two = boxes(f);
    try {
        if (!codes)
            throw std::runtime_error("The code search is not available.");
        if (f == Procedure) {
            codes->OtherSectionID = QStringLiteral("OR");
            if (!codes->SearchListing(two[1]->text(), 21))
                return false;
            two[0]->setText(codes->OtherRevenueRecord.ResultCode);
            two[1]->setText(codes->OtherRevenueRecord.OtherRevenue);
            return true;
        }
        if (!codes->SearchListing(two[1]->text(), 1))
            return false;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    // This is reached only after a successful doctor search, so codes is not null here.
    const components::DoctorEntry &doctor = codes->DoctorRecord;
    two[0]->setText(doctor.ResultCode);
    two[1]->setText(doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

// All three reads finish before the day view is touched, so a failing read leaves the rooms as
// they were. Without a settings row the view keeps its current start, length and increment.
// Returns false after showing the error.
bool ScheduleTab::LoadOperatingRooms()
{
    try {
        const QStringList rooms = ReadOperatingRooms();
        const std::optional<ORSettings> settings = ReadORSettings();
        ui::setMemoLimit(txtScheduleRemarks, ScheduleRemarksLength());
        Schedule1->clearRooms();
        for (const QString &room : rooms)
            Schedule1->addRoom(room);
        if (settings) {
            Schedule1->setDayStart(settings->dayStart);
            Schedule1->setDayLength(settings->dayLength);
            Schedule1->setTimeIncrement(settings->increment);
        }
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

// The day is read before clearing, so an exception leaves the old bookings in place and reaches
// the caller. Drawing is paused while the bookings are replaced.
void ScheduleTab::LoadDaySchedule()
{
    const QDate day = MonthView1->selectedDate();
    const std::vector<ORBooking> bookings = ReadDaySchedule(day);
    Schedule1->setUpdatesEnabled(false);
    Schedule1->clearBookings();
    for (const ORBooking &b : bookings)
        Schedule1->addBooking({QString(), day, b.room, b.start, b.length, b.description, b.category, 0});
    Schedule1->setUpdatesEnabled(true);
}

// Returns false with the form untouched when the day cannot be loaded. Otherwise the schedule date
// is limited to the server's today plus six days, seven choices in all, and the start time is
// preset to the current server hour.
bool ScheduleTab::ResetScheduleEntry()
{
    try {
        LoadDaySchedule();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    const QDate today = gServerDate.date();
    dtpSchedule_0->setDateRange(today, today.addDays(6));
    dtpSchedule_0->setDate(today);
    cboStartTime->setCurrentText(hourText(gServerDate.time()));
    txtScheduleRemarks->clear();
    clearFields();
    return true;
}

void ScheduleTab::clearFields()
{
    for (Field f : {Procedure, Surgeon, Anesthesiologist})
        for (int i = 0; i < 2; ++i)
            boxes(f)[i]->clear();
}

// Only dates in the server's month are accepted. A click in an earlier or later month shows a
// message and moves the selection back to the server date. setSelectedDate emits neither clicked
// nor activated, so this does not re-enter.
void ScheduleTab::MonthView1_DateClick(const QDate &clicked)
{
    const int server = monthIndex(gServerDate.date());
    if (monthIndex(clicked) == server) {
        ResetScheduleEntry();
        return;
    }
    ui::MsgBox(monthIndex(clicked) < server ? QStringLiteral("Can't view last month's schedule.")
                                            : QStringLiteral("Can't view next month's schedule."));
    MonthView1->setSelectedDate(gServerDate.date());
}

// A selection without a booking, or a booking without a description, leaves the pane as it is.
// Otherwise the pane is filled and raised above the day view.
void ScheduleTab::Schedule1_SelectionChanged(int)
{
    const ui::ScheduledItem *b = Schedule1->currentBooking();
    if (!b || b->description.isEmpty())
        return;
    txtScheduleRoom_2->setText(b->room);
    txtDuration_5->setText(ui::formatDate(b->date, QStringLiteral("mm/dd/yyyy")));
    txtDuration_2->setText(ui::formatDate(b->start, QStringLiteral("hh:mm:ss AM/PM")));
    txtDuration_3->setText(QStringLiteral("%1 minutes").arg(b->length));
    txtDuration_4->setPlainText(b->description);
    pictSchedule->show();
    pictSchedule->raise();
}

// Index 2 only closes the pane. Index 0 saves and index 3 lists requests, both after the Operating
// Room gate with its clearance and open steps. A gate result of 0 or an error stops here with
// nothing saved or listed.
void ScheduleTab::cmdSaveSchedule_Click(int index)
{
    if (index == 2) {
        // Closing the pane changes nothing the operating room would mind.
        pictSchedule->hide();
        return;
    }
    try {
        gate::Entry clearance;
        clearance.steps = {{gate::StepKind::Clearance}, {gate::StepKind::Open}};
        clearance.departmentCode = QStringLiteral("OR");
        clearance.departmentWords = QStringLiteral("Operating Room");
        if (gate::Run(clearance, m_txtId->text(), m_txtPatient->text()) == 0)
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (index == 0) {
        saveRequest();
    } else if (index == 3) {
        // The status form is shown modally, then unloaded once closed.
        frmScheduleRequestStatus::instance().exec();
        frmScheduleRequestStatus::unload();
    }
}

void ScheduleTab::saveRequest()
{
    // Either a procedure code or a surgeon code is enough; only a form with neither is refused.
    if (txtOperation[0]->text().trimmed().isEmpty() && txtSurgeon[0]->text().trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Can't save incomplete data."), ui::Icon::Information);
        return;
    }
    // Maps the text back to its hour: "2:00:00 PM" is entry 13 and gives 14, while text not in the
    // list gives -1 + 1 = 0.
    const int hour = StartTimes().indexOf(cboStartTime->currentText().trimmed()) + 1;
    if (hour < 1) { // not a time of the list
        ui::Notify(QStringLiteral("Invalid Time of Operation"), ui::Icon::Critical);
        cboStartTime->setFocus();
        return;
    }
    ORScheduleRequest r;
    try {
        // The clock is re-read into gServerDate, so the check below compares against the server's
        // time now, not at the last reset.
        gServerDate = ReadScheduleServerTime();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    r.start = QDateTime(dtpSchedule_0->date(), QTime(hour, 0));
    // A start not after the server time is refused. At 10:20 today, 10:00 today is refused and
    // 11:00 is accepted.
    if (r.start <= gServerDate) {
        ui::Notify(QStringLiteral("Invalid Time of Operation"), ui::Icon::Critical);
        return;
    }
    r.details = QStringLiteral("Patient Name :") + m_txtPatient->text() + u' ' + QStringLiteral("Procedure :") + txtOperation[1]->text() +
                u' ' + QStringLiteral("Surgeon:") + txtSurgeon[1]->text() + u' ' + QStringLiteral("Anesthesiologist :") +
                txtAnesthesiologist[1]->text() + u' ';
    r.admission = gCurrentChart.admission;
    // With no current user, the employee code goes out empty.
    r.employeeCode = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    r.procedureCode = txtOperation[0]->text();
    r.surgeonCode = txtSurgeon[0]->text();
    r.anesthesiologistCode = txtAnesthesiologist[0]->text();
    r.stationCode = gStationCode;
    r.remarks = txtScheduleRemarks->toPlainText();
    try {
        SaveScheduleRequest(r);
    } catch (const std::exception &e) {
        // moved meanwhile: the chart reads her again, her entries wait to be saved again
        TellFailedSave(e, r.admission);
        return;
    }
    // ResetScheduleEntry clears the form only when the day reloads. The lines after it clear the
    // fields and remarks even when that reload failed, so the saved entries are gone either way.
    ui::Notify(QStringLiteral("Schedule Data Successfully Saved."), ui::Icon::Information);
    ResetScheduleEntry();
    clearFields();
    txtScheduleRemarks->clear();
}
