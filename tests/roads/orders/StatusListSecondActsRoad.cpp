#include "chart/frmFinal.h"
#include "chart/schedule/ScheduleTab.h"
#include "chart/schedule/frmScheduleRequestStatus.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "records/transcription/frmTranscriptionStatus.h"
#include "requests/pharmacy/frmPharmacyRequest.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "shell/newborn/frmNewBornRequests.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

// One list of requests or notes with a status that offers Revoke: how it is reached and
// filled, its three records (the second is the one acted on), its words, and what another
// station does to that record first.
struct StatusList {
    const char *name;
    std::function<void(db::Connection &)> seed;
    // Opens the list through its real opener and runs `act` in it, then closes it.
    std::function<void(roads::Road &, const std::function<void(QDialog &)> &)> inTheList;
    QString second;      // the key the second record is found by in the list
    QString revokeButton;
    QString question;    // the whole question, naming the record
    bool signIn;         // the revoke asks for a sign-in (with a reason)
    QString done;        // told after the revoke
    std::function<void(db::Connection &)> rival; // another station's act on the second record
    QString refusal;     // the refusal after it
    // The state of the three records: "key:status", and what the nurse's revoke wrote.
    std::function<QStringList(db::Connection &)> state;
    QStringList revoked, rivalled;
    // The picked record's status as the list shows it now, and whether it is in view; "" when
    // the picked record is not the current one.
    std::function<QString(QDialog &, bool &inView)> shownStatus;
};

QStringList rows(const db::Recordset &rs)
{
    QStringList out;
    for (const QVariantList &r : rs.rows())
        out << r[0].toString().trimmed() + u':' + r[1].toString().trimmed();
    return out;
}

// The current row of a grid list: its cell in `statusKey`, and whether that cell is in view.
QString gridStatus(ui::FlexGrid &grid, const ui::ColumnTable &columns, const char *numberKey, const QString &number, const char *statusKey,
                   bool &inView)
{
    const int row = grid.Row();
    if (row < 1 || columns.text(grid, row, numberKey).trimmed() != number)
        return QString();
    const QRect cell = grid.cellRect(row, columns.col(statusKey));
    inView = grid.view()->viewport()->rect().contains(grid.view()->viewport()->mapFrom(&grid, cell.center()));
    return columns.text(grid, row, statusKey).trimmed();
}

void clickRow(QDialog &list, const QString &key)
{
    if (auto *grid = list.findChild<ui::FlexGrid *>()) {
        const int row = roads::Road::findRow(*grid, key);
        QVERIFY2(row > 1 && row < grid->Rows() - 1, "the record is not the second of three");
        roads::Road::clickCell(*grid, row, 2);
        return;
    }
    auto &l = *static_cast<frmNewBornRequests &>(list).lvwAdmRequests;
    for (int i = 1; i <= l.Count(); ++i)
        if (l.subItem(i, frmNewBornRequests::IDNum) == key) {
            QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.topLevelItem(i - 1)).center());
            return;
        }
    QFAIL("the request is not listed");
}

// A heading clicked twice, up then down: the rows move, the pick stays on `key`.
void sortTwice(ui::ListView &l, const QString &key)
{
    QHeaderView &h = *l.header();
    const int column = frmNewBornRequests::NewBorn;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(h.viewport(), Qt::LeftButton, {},
                          QPoint(h.sectionViewportPosition(column) + h.sectionSize(column) / 2, h.height() / 2));
        const int item = l.SelectedItem();
        QVERIFY2(item >= 1 && l.subItem(item, frmNewBornRequests::IDNum) == key, "a sort dropped the pick");
    }
}

// Three pharmacy notes of 126005, each under its own transcription number.
const StatusList kTranscription{
    "transcription notes",
    [](db::Connection &c) {
        int n = 0;
        for (const auto &[number, item, description, amount] :
             {std::tuple{"AS9001", "10005", "PARACETAMOL 120MG/5ML SYR", 85.0}, std::tuple{"AS9002", "10006", "AMPICILLIN 250MG VIAL", 1250.5},
              std::tuple{"AS9003", "10007", "GENTAMICIN 10MG AMP", 96.0}})
            server::insertRow(c, "STATION.tbNurseTranscriptionNotes",
                              {{"HospNum", "H100005"}, {"IDNum", "126005"}, {"PatientType", "I"}, {"ItemID", item}, {"Amount", amount},
                               {"Quantity", 1.0}, {"TransDate", QDateTime::currentDateTime().addSecs(-600 + 60 * ++n)},
                               {"ItemDescription", description}, {"TranscriptionNum", number}, {"ForPharmacy", "Y"}});
    },
    [](roads::Road &road, const std::function<void(QDialog &)> &act) {
        frmFinal *chart = road.openChart(QStringLiteral("126005"));
        QVERIFY(chart);
        road.modals().expect("frmPharmacyRequest", [&](QDialog &menu) {
            road.modals().expect("frmTranscription", [&](QDialog &form) {
                road.modals().expect("frmTranscriptionStatus", [&](QDialog &list) {
                    act(list);
                    QVERIFY(roads::Road::click(list, QStringLiteral("cmdOption_1")));
                });
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdListTranscription")));
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdMedOption_1")));
            });
            // the menu's transcription button is created hidden: its command is the only way in
            qobject_cast<frmPharmacyRequest *>(&menu)->cmdRequest_Click(0);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
        QTRY_COMPARE(road.modals().pending(), 0);
    },
    QStringLiteral("AS9002"),
    QStringLiteral("cmdOption_0"),
    QStringLiteral("Are you sure you want to revoke Transcription AS9002, item 10006?\n    10006 AMPICILLIN 250MG VIAL   1,250.50\nTotal: 1,250.50"),
    false,
    QStringLiteral("Transcription AS9002, item 10006 revoked."),
    [](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'OR-55120' WHERE TranscriptionNum = 'AS9002'")); },
    QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY."),
    [](db::Connection &c) {
        return rows(c.Query(QStringLiteral("SELECT TranscriptionNum, COALESCE(Status, 'PENDING') FROM STATION.tbNurseTranscriptionNotes "
                                           "WHERE IDNum = '126005' ORDER BY TranscriptionNum")));
    },
    {"AS9001:PENDING", "AS9002:REVOKED", "AS9003:PENDING"},
    {"AS9001:PENDING", "AS9002:OR-55120", "AS9003:PENDING"},
    [](QDialog &d, bool &inView) {
        auto &f = static_cast<frmTranscriptionStatus &>(d);
        return gridStatus(*f.MSHFlexAssess, frmTranscriptionStatus::columns(), "ASSESS #", QStringLiteral("AS9002"), "STATUS", inView);
    },
};

// Three pending operation requests of the station, after the demo's three.
const StatusList kSchedule{
    "operation requests",
    [](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto &[number, idNum, hospNum, day] :
             {std::tuple{9001, "126004", "H100004", 4}, std::tuple{9002, "126005", "H100005", 5}, std::tuple{9003, "126006", "H100006", 6}}) {
            const QDateTime start(now.date().addDays(day), QTime(9, 0));
            server::insertRow(c, "SCHEDULE.tbORSchedule",
                              {{"RequestNum", number}, {"IDNum", idNum}, {"HospNum", hospNum}, {"StationCode", "NIC"}, {"StartTime", start},
                               {"RequestedStart", start}, {"Description", "Patient Name :"}, {"ProcedureCode", "ORP01"}, {"SurgeonCode", "D005"},
                               {"AnesthesiologistCode", "D001"}, {"Remarks", ""}, {"RequestedBy", "N001"}, {"RequestDate", now},
                               {"RoomName", "OR 3 - MINOR"}, {"Status", "Pending"}});
        }
    },
    [](roads::Road &road, const std::function<void(QDialog &)> &act) {
        frmFinal *chart = road.openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        QVERIFY(roads::Road::choosePage(*chart, 7));
        road.modals().expect("frmScheduleRequestStatus", [&](QDialog &list) {
            act(list);
            QVERIFY(roads::Road::click(list, QStringLiteral("cmdPending_2")));
        });
        QVERIFY(roads::Road::click(*chart->schedule, QStringLiteral("cmdSaveSchedule_3")));
        QTRY_COMPARE(road.modals().pending(), 0);
    },
    QStringLiteral("9002"),
    QStringLiteral("cmdPending_1"),
    QStringLiteral("Are you sure you want to revoke OR Schedule request 9002 of 126005 (CIRCUMCISION, %1 09:00 AM, OR 3 - MINOR)?")
        .arg(QDate::currentDate().addDays(5).toString(QStringLiteral("MM/dd/yyyy"))),
    false,
    QStringLiteral("OR Schedule request 9002 revoked."),
    [](db::Connection &c) { c.Execute(QStringLiteral("UPDATE SCHEDULE.tbORSchedule SET Status = 'Confirmed' WHERE RequestNum = 9002")); },
    QStringLiteral("Can't revoke this request! It is already been CONFIRMED."),
    [](db::Connection &c) {
        return rows(c.Query(QStringLiteral("SELECT RequestNum, Status || COALESCE('/' || StatusBy, '') FROM SCHEDULE.tbORSchedule "
                                           "WHERE RequestNum > 9000 ORDER BY RequestNum")));
    },
    {"9001:Pending", "9002:Revoked/N001", "9003:Pending"},
    {"9001:Pending", "9002:Confirmed", "9003:Pending"},
    [](QDialog &d, bool &inView) {
        auto &f = static_cast<frmScheduleRequestStatus &>(d);
        return gridStatus(*f.mshflexPending, frmScheduleRequestStatus::columns(), "Request No.", QStringLiteral("9002"), "Status", inView);
    },
};

// Three pending newborn admission requests, found by their last name.
const StatusList kNewBorn{
    "newborn admission requests",
    [](db::Connection &c) {
        for (const auto &[id, first] : {std::pair{"NBR1", "BABY ONE"}, std::pair{"NBR2", "BABY TWO"}, std::pair{"NBR3", "BABY THREE"}})
            server::insertRow(c, "STATION.tbNewBornRegistration",
                              {{"IDNum", id}, {"LastName", "RIVERA"}, {"FirstName", first}, {"MiddleName", ""}, {"NameOfMother", "RIVERA, LIZA"},
                               {"Gender", "F"}, {"Weight", 2900.0}, {"WeightUnit", "g"},
                               {"AdmissionDateTime", QDateTime::currentDateTime().addDays(-1)}, {"Status", "N"}});
    },
    [](roads::Road &road, const std::function<void(QDialog &)> &act) {
        road.modals().expect("frmNewBornRequests", [&](QDialog &list) {
            QVERIFY(roads::Road::type(list, QStringLiteral("txtSearch"), QStringLiteral("RIVERA")));
            QTest::keyClick(list.focusWidget(), Qt::Key_Return);
            act(list);
            QVERIFY(roads::Road::click(list, QStringLiteral("cmdClose")));
        });
        QVERIFY(road.menu("mnuNewBornRequests"));
        QTRY_COMPARE(road.modals().pending(), 0);
    },
    QStringLiteral("NBR2"),
    QStringLiteral("cmdRevoke"),
    QStringLiteral("Are you sure you want to revoke Admission request for RIVERA, BABY TWO (NBR2)?"),
    true,
    QStringLiteral("Admission request for RIVERA, BABY TWO (NBR2) revoked."),
    [](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNewBornRegistration SET Status = 'Y' WHERE IDNum = 'NBR2'")); },
    QStringLiteral("Patient is already admitted. Please coordinate with Admitting department."),
    [](db::Connection &c) {
        QStringList out = rows(c.Query(QStringLiteral("SELECT IDNum, Status FROM STATION.tbNewBornRegistration WHERE IDNum LIKE 'NBR%' ORDER BY IDNum")));
        out << rows(c.Query(QStringLiteral("SELECT Idnum, UserID FROM STATION.tbStationLogs WHERE Idnum LIKE 'NBR%' ORDER BY Idnum")));
        return out;
    },
    {"NBR1:N", "NBR2:R", "NBR3:N", "NBR2:N001"},
    {"NBR1:N", "NBR2:Y", "NBR3:N"},
    [](QDialog &d, bool &inView) {
        auto &l = *static_cast<frmNewBornRequests &>(d).lvwAdmRequests;
        const int item = l.SelectedItem();
        if (item < 1 || l.subItem(item, frmNewBornRequests::IDNum) != QLatin1String("NBR2"))
            return QString();
        const int y = l.visualItemRect(l.topLevelItem(item - 1)).center().y();
        const int x = l.header()->sectionViewportPosition(frmNewBornRequests::Status) + l.header()->sectionSize(frmNewBornRequests::Status) / 2;
        inView = l.viewport()->rect().contains(QPoint(x, y));
        return l.subItem(item, frmNewBornRequests::Status);
    },
};

void seedAll(db::Connection &c)
{
    for (const StatusList *list : {&kTranscription, &kSchedule, &kNewBorn})
        list->seed(c);
}

} // namespace

// The second act on the lists of requests and notes with a status: three records, the second
// picked with a click, the Revoke's question (naming it) answered No, then Revoke again and
// Yes. The database shows exactly that record revoked and the list shows its new status in
// view, still picked. When another station took it first (the pharmacy processed the note, the
// operating room confirmed the request, the admitting desk admitted the baby), the revoke is
// refused in the status's words and nothing is written.
class StatusListSecondActsRoad : public QObject {
    Q_OBJECT

private slots:
    void revokesTheRecordPicked_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("rival");
        int i = 0;
        for (const StatusList *list : {&kTranscription, &kSchedule, &kNewBorn}) {
            QTest::newRow(list->name) << i << false;
            QTest::newRow(qPrintable(QString::fromLatin1(list->name) + QStringLiteral(", taken at another station first"))) << i << true;
            ++i;
        }
    }
    void revokesTheRecordPicked()
    {
        QFETCH(int, list);
        QFETCH(bool, rival);
        const StatusList &kind = *std::vector<const StatusList *>{&kTranscription, &kSchedule, &kNewBorn}[size_t(list)];
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), seedAll);
        QVERIFY(road.started());
        const QStringList before = kind.state(road.conn());
        kind.inTheList(road, [&](QDialog &d) {
            clickRow(d, kind.second);
            if (auto *requests = qobject_cast<frmNewBornRequests *>(&d))
                sortTwice(*requests->lvwAdmRequests, kind.second);

            // the question names the record; No leaves it as it was
            road.boxes().no(kind.question);
            QVERIFY(roads::Road::click(d, kind.revokeButton));
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(kind.state(road.conn()), before);

            if (rival) {
                std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
                db::Transaction t(*other);
                kind.rival(*other);
                t.commit();
            }

            QString subject;
            road.boxes().yes(kind.question);
            if (kind.signIn)
                road.modals().expect("frmTransaction_UserValidation", [&](QDialog &v) {
                    subject = v.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
                    roads::Road::signIn(QStringLiteral("double entry"))(v);
                });
            road.boxes().ok(rival ? kind.refusal : kind.done);
            QVERIFY(roads::Road::click(d, kind.revokeButton));
            QTRY_COMPARE(road.boxes().pending(), 0);
            for (const ui::MessageRequest &box : road.boxes().boxes())
                QVERIFY2(!box.text.contains(QLatin1String("successfully")), qPrintable(box.text));
            if (kind.signIn)
                QVERIFY2(subject.contains(kind.second), qPrintable(subject));

            // exactly the record the question named, and only when no one came first
            QCOMPARE(kind.state(road.conn()), rival ? kind.rivalled : kind.revoked);

            bool inView = false;
            const QString shown = kind.shownStatus(d, inView);
            QCOMPARE(shown, (rival ? kind.rivalled : kind.revoked).at(1).section(u':', 1).section(u'/', 0, 0));
            QVERIFY2(inView, "the status of the record is out of view");
        });
        road.verifyClean();
    }
};

NURSERY_TEST(StatusListSecondActsRoad)
#include "StatusListSecondActsRoad.moc"
