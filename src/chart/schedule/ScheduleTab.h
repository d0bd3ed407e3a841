#pragma once
#include <QDate>
#include <QStringList>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace ui { class DayScheduler; }

// The chart's "Schedule Operation" page: the month calendar, the operating rooms' bookings
// of the calendar's day, the request form and the details pane of a booking.
class ScheduleTab : public QWidget {
    Q_OBJECT
public:
    // `txtId`, `txtPno` and `txtPatient` are the chart's header boxes.
    ScheduleTab(QLineEdit *txtId, QLineEdit *txtPno, QLineEdit *txtPatient, QWidget *parent = nullptr);

    // The 23 start times, "1:00:00 AM" to "11:00:00 PM"; midnight has none.
    static const QStringList &StartTimes();

    // Rooms and day settings from the scheduling database. False after a failure, which
    // the error notice reported; the view then keeps what it had.
    bool LoadOperatingRooms();
    // The bookings of the calendar's day replace the view's. A database error reaches the
    // caller and the view keeps the bookings it showed.
    void LoadDaySchedule();
    // The request form back to today (gServerDate) at the current hour, empty fields, and
    // the calendar's day reloaded. A failing load shows the error notice and changes
    // nothing. False then.
    bool ResetScheduleEntry();
    // The month rule for a date the nurse clicked in the calendar.
    void MonthView1_DateClick(const QDate &clicked);
    // 0 save the request, 2 close the details pane, 3 the list of requests entered.
    void cmdSaveSchedule_Click(int index);
    // The current booking into the details pane, when it has a description.
    void Schedule1_SelectionChanged(int slot);

    QGroupBox *fraMonth;
    QCalendarWidget *MonthView1;
    ui::DayScheduler *Schedule1;
    QGroupBox *fraSchedule;
    QDateEdit *dtpSchedule_0;
    QComboBox *cboStartTime;
    QLineEdit *txtOperation[2];       // code, name
    QLineEdit *txtSurgeon[2];
    QLineEdit *txtAnesthesiologist[2];
    QPushButton *cmdProcedure, *Command1, *Command2;
    QTextEdit *txtScheduleRemarks;
    QPushButton *cmdSaveSchedule[4]; // 0 "Save", 2 "Exit" of the details pane, 3 the list; 1 unused
    QGroupBox *pictSchedule;
    QLineEdit *txtScheduleRoom_2;
    QLineEdit *txtDuration_5; // date
    QLineEdit *txtDuration_2; // starting time
    QLineEdit *txtDuration_3; // length
    QTextEdit *txtDuration_4; // details

private:
    enum Field { Procedure, Surgeon, Anesthesiologist };
    QLineEdit **boxes(Field f);
    // The search of field `f` from its name box. True when an entry was chosen.
    bool search(Field f);
    void saveRequest();
    void clearFields();

    QLineEdit *m_txtId, *m_txtPno, *m_txtPatient;
};
