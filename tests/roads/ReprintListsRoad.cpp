#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/OpenedForms.h"
#include "roads/PageText.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

namespace {

using Modals = testsupport::ModalScript;

const QString kBaby = QStringLiteral("126003");

// The laboratory form reprint shown (NICUShowReprintLab on); three laboratory requests of
// 126003 in print groups of their own and three pharmacy saves of one item each, and no other
// request of hers.
void threeOfEach(db::Connection &c)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NICUShowReprintLab', '1', '1')"));
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID IN ('LB', 'PH')"), {kBaby});
    struct Request {
        const char *number, *item, *description, *slip;
        int hoursAgo;
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Request &r : {Request{"RQ000401", "LB001", "COMPLETE BLOOD COUNT", "LB0000401", 30},
                             Request{"RQ000402", "LB005", "BILIRUBIN TOTAL", "LB0000402", 20},
                             Request{"RQ000403", "LB002", "BLOOD TYPING", "LB0000403", 10}})
        server::insertRow(c, "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", r.number}, {"IDNum", kBaby}, {"RevenueID", "LB"}, {"ItemID", r.item},
                           {"ItemDescription", r.description}, {"Quantity", 1}, {"StationID", "NIC"},
                           {"RequestDate", now.addSecs(-3600 * r.hoursAgo)}, {"RequestBy", "N001"}, {"StatFlag", "N"},
                           {"SpecimenID", "BLD"}, {"SectionID", "HEM"}, {"TransplantID", "0"}, {"DialysisID", "0"},
                           {"DoctorName", "MACARAEG, LORNA"}, {"ReferenceNum", r.slip},
                           {"PrintGroup", kBaby + QStringLiteral("N001") + QLatin1String(r.slip)}});
    for (const Request &r : {Request{"RQ000411", "10003", "VITAMIN K 1MG/0.5ML AMPULE", "", 30},
                             Request{"RQ000412", "10005", "PARACETAMOL DROPS 100MG/ML", "", 20},
                             Request{"RQ000413", "10001", "AMPICILLIN 250MG VIAL", "", 10}})
        server::insertRow(c, "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", r.number}, {"IDNum", kBaby}, {"RevenueID", "PH"}, {"ItemID", r.item},
                           {"ItemDescription", r.description}, {"Quantity", 1}, {"Frequency", "OD"}, {"StationID", "NIC"},
                           {"RequestDate", now.addSecs(-3600 * r.hoursAgo)}, {"RequestBy", "N001"}, {"StatFlag", "N"}});
}

// One list of earlier requests that offers Reprint: where the nurse finds it, its controls,
// its words, and the three records as the printed page names them (the second picked).
struct ReprintList {
    const char *window, *grid, *reprint, *close;
    QString nothingPicked, gone;
    QString second;            // the request number the second record is listed under
    QStringList names;         // what the page of each record names, in the list's order
    QString form;              // the page's heading
};

const ReprintList kLabForm{"frmReprintLabForm", "mshflexLabList", "cmdOption_0", "cmdOption_1",
                           QStringLiteral("No laboratory exams was selected."),
                           QStringLiteral("The laboratory request you selected is no longer in the list."),
                           QStringLiteral("RQ000402"),
                           {QStringLiteral("LB0000401"), QStringLiteral("LB0000402"), QStringLiteral("LB0000403")},
                           QStringLiteral("LABORATORY REQUEST FORM")};
// the saves are listed newest first
const ReprintList kPharmacy{"frmRequestReprint", "mshPerTransaction", "cmdReprint", "cmdClose",
                            QStringLiteral("Please select request transaction to reprint."),
                            QStringLiteral("The request you selected is no longer in the list."),
                            QStringLiteral("RQ000412"),
                            {QStringLiteral("AMPICILLIN 250MG VIAL"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
                             QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE")},
                            QStringLiteral("PHARMACY REQUEST FORM")};

// The printed page names the second record and neither of the others.
void namesTheSecond(const ReprintList &list, const QString &page)
{
    QVERIFY2(page.contains(list.form), qPrintable(page));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(page.contains(list.names[i]) == (i == 1), qPrintable(list.names[i] + QStringLiteral(" | ") + page));
}

} // namespace

// The second act on the two lists of earlier requests that reprint a form: the laboratory
// request forms (Inquiry > Reprint Laboratory Request Forms, on the ward list's baby) and the
// pharmacy request saves (the chart's Pharmacy, then Reprint). Reprint before any pick is
// refused in words; the second of three records clicked with the mouse is printed, the
// sign-in and the form opened and closed over the list, which is read again and keeps it;
// Reprint then prints it again. When another workstation revokes it while the nurse signs in,
// the reprint is refused in words and nothing is printed or written.
class ReprintListsRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<roads::OpenedForms> m_opened;

private slots:
    void initTestCase() { m_opened = std::make_unique<roads::OpenedForms>(QStringLiteral("ReprintListsRoad")); }
    void cleanupTestCase() { m_opened.reset(); }

    void reprintsTheRecordPicked_data()
    {
        QTest::addColumn<bool>("laboratory");
        QTest::addColumn<bool>("rival");
        QTest::newRow("laboratory forms") << true << false;
        QTest::newRow("laboratory forms, revoked at another station first") << true << true;
        QTest::newRow("pharmacy requests") << false << false;
        QTest::newRow("pharmacy requests, revoked at another station first") << false << true;
    }
    void reprintsTheRecordPicked()
    {
        QFETCH(bool, laboratory);
        QFETCH(bool, rival);
        const ReprintList &list = laboratory ? kLabForm : kPharmacy;
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), threeOfEach);
        QVERIFY(road.started());
        Modals &modals = road.modals();
        QStringList pages;
        auto printed = [&pages](QDialog &viewer) { pages << roads::viewerText(viewer); };

        auto act = [&](QDialog &d) {
            auto *grid = d.findChild<ui::FlexGrid *>(QLatin1String(list.grid));
            QVERIFY(grid);
            road.boxes().ok(list.nothingPicked);
            QVERIFY(roads::Road::click(d, QLatin1String(list.reprint)));
            QCOMPARE(road.boxes().pending(), 0);

            const int second = roads::Road::findRow(*grid, list.second);
            QCOMPARE(second, 2);
            roads::Road::clickCell(*grid, second, 1);
            modals.expect("frmTransaction_UserValidation", roads::Road::signIn()).expect("frmReportMedicationsheet", printed);
            QVERIFY(roads::Road::click(d, QLatin1String(list.reprint)));
            QCOMPARE(modals.pending(), 0);
            // read again after the reprint, the list stays on the record picked
            QCOMPARE(grid->Row(), roads::Road::findRow(*grid, list.second));

            modals.expect("frmTransaction_UserValidation", [&](QDialog &signIn) {
                if (rival) {
                    std::unique_ptr<db::Connection> other =
                        db::Connection::open(qEnvironmentVariable("NURSERY_DB"), QStringLiteral("WS-OTHER"));
                    other->Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE RequestNum = ?"),
                                   {list.second});
                }
                roads::Road::signIn()(signIn);
            });
            if (rival)
                road.boxes().ok(list.gone);
            else
                modals.expect("frmReportMedicationsheet", printed);
            QVERIFY(roads::Road::click(d, QLatin1String(list.reprint)));
            QCOMPARE(modals.pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(roads::Road::findRow(*grid, list.second) > 0, !rival);
            QVERIFY(roads::Road::click(d, QLatin1String(list.close)));
        };

        if (laboratory) {
            QVERIFY(road.showWard(false));
            ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
            const int row = roads::Road::findRow(ward, kBaby);
            QVERIFY(row > 0);
            roads::Road::clickCell(ward, row, 1);
            modals.expect(list.window, act);
            QVERIFY(road.menu("mnuReprintLab"));
        } else {
            frmFinal *chart = road.openChart(kBaby);
            QVERIFY(chart);
            modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
                modals.expect(list.window, act);
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_4")));
                QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
            });
            QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
        }
        QTRY_COMPARE(modals.pending(), 0);
        QCOMPARE(pages.size(), rival ? 1 : 2);
        for (const QString &page : pages)
            namesTheSecond(list, page);
        if (laboratory) {
            // the laboratory's work lines are the second request's alone, the refused reprint wrote none
            const db::Recordset lines = road.conn().Query(
                QStringLiteral("SELECT ExamCode FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N001' ORDER BY ExamCode"));
            QStringList codes;
            for (const QVariantList &r : lines.rows())
                codes << r[0].toString().trimmed();
            QCOMPARE(codes, QStringList{QStringLiteral("LB005")});
        }
        road.verifyClean();
    }
};

NURSERY_TEST(ReprintListsRoad)
#include "ReprintListsRoad.moc"
