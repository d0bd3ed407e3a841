#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityTab.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "foundation/reports/frmReportViewer.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126003");

// Three pending requests of the baby; the second has two lines, and the revoke takes both.
void seed(db::Connection &c)
{
    const QDateTime now = QDateTime::currentDateTime();
    struct Line {
        const char *number, *dept, *item, *description;
        double quantity;
        int hoursAgo;
    };
    const Line lines[] = {
        {"RQ9001", "CS", "20012", "IV CANNULA G24", 2, 3},
        {"RQ9002", "PH", "MED0012", "AMPICILLIN 250MG VIAL", 2, 2},
        {"RQ9002", "PH", "MED0031", "GENTAMICIN 10MG AMPULE", 3, 2},
        {"RQ9003", "XR", "XR0002", "BABYGRAM", 1, 1},
    };
    for (const Line &l : lines)
        server::insertRow(c, "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", l.number}, {"IDNum", kBaby}, {"RevenueID", l.dept}, {"ItemID", l.item},
                           {"ItemDescription", l.description}, {"Quantity", l.quantity}, {"StationID", "NIC"},
                           {"RequestDate", now.addSecs(-3600 * l.hoursAgo)}, {"RequestBy", "N001"}});
}

QStringList state(db::Connection &c)
{
    QStringList out;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT RequestNum, ItemID, COALESCE(RecordStatus, '') || COALESCE('/' || RevokeBy, '') "
                                                    "FROM STATION.tbNurseCommunicationFile WHERE RequestNum LIKE 'RQ9%' "
                                                    "ORDER BY RequestNum, ItemID"));
    for (const QVariantList &r : rs.rows())
        out << r[0].toString().trimmed() + u'/' + r[1].toString().trimmed() + u':' + r[2].toString().trimmed();
    return out;
}

// What another station does while the nurse signs in, and what she is told then.
struct Rival {
    const char *name;
    const char *sql; // "" when no one comes first
    QString told;
    QStringList after;
};

const QString kQuestion = QStringLiteral("Are you sure you want to revoke request RQ9002 (PH MED0012 AMPICILLIN 250MG VIAL, qty 2; "
                                         "PH MED0031 GENTAMICIN 10MG AMPULE, qty 3)?");

const Rival kRivals[] = {
    {"no one first", "", QStringLiteral("Request RQ9002 cancelled."),
     {"RQ9000/LB0007:", "RQ9001/20012:", "RQ9002/MED0012:R/N001", "RQ9002/MED0031:R/N001", "RQ9003/XR0002:"}},
    {"the pharmacy processed the request first",
     "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'P014', ProcessDate = CURRENT_TIMESTAMP WHERE RequestNum = 'RQ9002'",
     QStringLiteral("Item(s)/exam(s) requested has been processed By: P014 at "),
     {"RQ9000/LB0007:", "RQ9001/20012:", "RQ9002/MED0012:X", "RQ9002/MED0031:X", "RQ9003/XR0002:"}},
    // one line gone: revoking the rest would change less than the question named
    {"the pharmacy processed one line first",
     "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'P014', ProcessDate = CURRENT_TIMESTAMP "
     "WHERE RequestNum = 'RQ9002' AND ItemID = 'MED0031'",
     QStringLiteral("Request RQ9002 was not cancelled! It changed at another station meanwhile; please look at it again."),
     {"RQ9000/LB0007:", "RQ9001/20012:", "RQ9002/MED0012:", "RQ9002/MED0031:X", "RQ9003/XR0002:"}},
};

void otherStation(const char *sql)
{
    std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
    db::Transaction t(*other);
    other->Execute(QString::fromLatin1(sql));
    t.commit();
}

} // namespace

// The chart's pending requests: the second of three picked with a click, the pending list
// printed and its preview closed, a request of another nurse listed above it on Refresh, then
// a double-click cancels it. The question and the sign-in name the request with every line the
// revoke takes; No writes nothing. When another station came first, the refusal says how and
// nothing is written.
class PendingRequestSecondActsRoad : public QObject {
    Q_OBJECT

private slots:
    void cancelsTheRequestPicked_data()
    {
        QTest::addColumn<int>("rival");
        for (int i = 0; i < int(std::size(kRivals)); ++i)
            QTest::newRow(kRivals[i].name) << i;
    }
    void cancelsTheRequestPicked()
    {
        QFETCH(int, rival);
        const Rival &kind = kRivals[rival];
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), seed);
        QVERIFY(road.started());
        frmFinal *chart = road.openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::choosePage(*chart, 1));
        NurseActivityTab &tab = *chart->nurseActivity;
        ui::FlexGrid &pending = *tab.mshflexProcessed[1];
        const int second = roads::Road::findRow(pending, QStringLiteral("AMPICILLIN 250MG VIAL"));
        QVERIFY2(second > 1 && second < pending.Rows() - 1, "the request is not the second of three");
        roads::Road::clickCell(pending, second, 1);

        QVERIFY(roads::Road::click(tab, QStringLiteral("imgPendingRequest_0")));
        QTRY_COMPARE(road.previews().size(), 1);
        QVERIFY(roads::Road::closeViewer(*road.previews().first()));

        // a request listed above it moves it down a row: the pick follows the request
        server::insertRow(road.conn(), "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", "RQ9000"}, {"IDNum", kBaby}, {"RevenueID", "LB"}, {"ItemID", "LB0007"},
                           {"ItemDescription", "BLOOD CULTURE AND SENSITIVITY"}, {"Quantity", 1.0}, {"StationID", "NIC"},
                           {"RequestDate", QDateTime::currentDateTime().addDays(-1)}, {"RequestBy", "N002"}});
        QVERIFY(roads::Road::click(tab, QStringLiteral("cmdView_0")));
        const int row = roads::Road::findRow(pending, QStringLiteral("AMPICILLIN 250MG VIAL"));
        QCOMPARE(row, second + 1);
        QCOMPARE(pending.Row(), row);
        const QStringList before = state(road.conn());

        road.boxes().no(kQuestion);
        roads::Road::doubleClick(pending, row, 1);
        QCOMPARE(road.boxes().pending(), 0);
        QCOMPARE(state(road.conn()), before);

        QString subject;
        road.boxes().yes(kQuestion);
        road.modals().expect("frmTransaction_UserValidation", [&](QDialog &v) {
            subject = v.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
            if (*kind.sql)
                otherStation(kind.sql);
            roads::Road::signIn(QStringLiteral("double entry"))(v);
        });
        road.boxes().ok(kind.told);
        roads::Road::doubleClick(pending, row, 1);
        QTRY_COMPARE(road.boxes().pending(), 0);
        QCOMPARE(road.modals().pending(), 0);
        for (const ui::MessageRequest &box : road.boxes().boxes())
            QVERIFY2(!box.text.contains(QLatin1String("successfully")), qPrintable(box.text));
        QVERIFY2(subject.contains(QLatin1String("RQ9002")) && subject.contains(QLatin1String("MED0012"))
                     && subject.contains(QLatin1String("MED0031")),
                 qPrintable(subject));

        // exactly the lines the question named, and only when no one came first
        QCOMPARE(state(road.conn()), kind.after);
        // a line still pending stays picked; a request no longer pending leaves nothing picked
        const int left = roads::Road::findRow(pending, QStringLiteral("AMPICILLIN 250MG VIAL"));
        if (kind.after.at(2).endsWith(u':'))
            QCOMPARE(pending.Row(), left);
        else
            QCOMPARE(left, -1);
        road.verifyClean();
    }
};

NURSERY_TEST(PendingRequestSecondActsRoad)
#include "PendingRequestSecondActsRoad.moc"
