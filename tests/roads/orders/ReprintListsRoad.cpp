#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "foundation/admission/AdmissionGate.h"
#include "roads/OpenedForms.h"
#include "roads/PageText.h"
#include "roads/Road.h"
#include "server/Rows.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <tuple>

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

// Three laboratory requests of 126003 saved in one print group, and one pharmacy save of two
// items; no other request of hers.
void oneGroupOneSave(db::Connection &c)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NICUShowReprintLab', '1', '1')"));
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID IN ('LB', 'PH')"), {kBaby});
    const QDateTime saved = QDateTime::currentDateTime().addSecs(-3600);
    const std::pair<const char *, const char *> exams[] = {
        {"LB001", "COMPLETE BLOOD COUNT"}, {"LB005", "BILIRUBIN TOTAL"}, {"LB002", "BLOOD TYPING"}};
    int n = 0;
    for (const auto &[item, description] : exams)
        server::insertRow(c, "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", QStringLiteral("RQ00042%1").arg(++n)}, {"IDNum", kBaby}, {"RevenueID", "LB"}, {"ItemID", item},
                           {"ItemDescription", description}, {"Quantity", 1}, {"StationID", "NIC"},
                           {"RequestDate", saved.addSecs(n)}, {"RequestBy", "N001"}, {"StatFlag", "N"}, {"SpecimenID", "BLD"},
                           {"SectionID", "HEM"}, {"TransplantID", "0"}, {"DialysisID", "0"}, {"DoctorName", "MACARAEG, LORNA"},
                           {"ReferenceNum", "LB0000420"}, {"PrintGroup", kBaby + QStringLiteral("N001LB0000420")}});
    for (const auto &[number, item, description] : {std::tuple{"RQ000431", "10003", "VITAMIN K 1MG/0.5ML AMPULE"},
                                                    std::tuple{"RQ000432", "10005", "PARACETAMOL DROPS 100MG/ML"}})
        server::insertRow(c, "STATION.tbNurseCommunicationFile",
                          {{"RequestNum", number}, {"IDNum", kBaby}, {"RevenueID", "PH"}, {"ItemID", item},
                           {"ItemDescription", description}, {"Quantity", 1}, {"Frequency", "OD"}, {"StationID", "NIC"},
                           {"RequestDate", saved}, {"RequestBy", "N001"}, {"StatFlag", "N"}});
}

// Another station's revoke of the request `number`, on a connection of its own.
void revokeElsewhere(const QString &number)
{
    std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
    db::Transaction t(*other);
    const QString idNum = other->Query(QStringLiteral("SELECT IDNum FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"),
                                       {number})["IDNum"].text().trimmed();
    const db::AdmissionLock lock = AdmissionGate::take(*other, *ReadAdmission(idNum), Act::ExamCancel);
    other->Call(lock, QStringLiteral("STATION.sp_Nurse_Revoke_Request"), {number, QStringLiteral("N002"), QStringLiteral("double entry")});
    t.commit();
}

// One list of earlier requests that offers Reprint: where the nurse finds it, its controls,
// its words, and the three records as the printed page names them (the second picked).
struct ReprintList {
    const char *window, *grid, *reprint, *close;
    QString nothingPicked, gone; // gone: the start of the refusal of a record revoked meanwhile
    QString second;            // the request number the second record is listed under
    QStringList names;         // what the page of each record names, in the list's order
    QString form;              // the page's heading
};

const ReprintList kLabForm{"frmReprintLabForm", "mshflexLabList", "cmdOption_0", "cmdOption_1",
                           QStringLiteral("No laboratory exams was selected."),
                           QStringLiteral("BILIRUBIN TOTAL (LB005) of VILLANUEVA, JOSE MIGUEL"),
                           QStringLiteral("RQ000402"),
                           {QStringLiteral("LB0000401"), QStringLiteral("LB0000402"), QStringLiteral("LB0000403")},
                           QStringLiteral("LABORATORY REQUEST FORM")};
// the saves are listed newest first
const ReprintList kPharmacy{"frmRequestReprint", "mshPerTransaction", "cmdReprint", "cmdClose",
                            QStringLiteral("Please select request transaction to reprint."),
                            QStringLiteral("PARACETAMOL DROPS 100MG/ML (10005) of VILLANUEVA, JOSE MIGUEL"),
                            QStringLiteral("RQ000412"),
                            {QStringLiteral("AMPICILLIN 250MG VIAL"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
                             QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE")},
                            QStringLiteral("PHARMACY REQUEST FORM")};

// The list opened through its real opener, `act` run in it: the laboratory forms from the
// menu on the ward list's baby, the pharmacy saves from her chart's Pharmacy window.
void inTheList(roads::Road &road, bool laboratory, const std::function<void(QDialog &)> &act)
{
    Modals &modals = road.modals();
    if (laboratory) {
        QVERIFY(road.showWard(false));
        ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(ward, kBaby);
        QVERIFY(row > 0);
        roads::Road::clickCell(ward, row, 1);
        modals.expect(kLabForm.window, act);
        QVERIFY(road.menu("mnuReprintLab"));
        return;
    }
    frmFinal *chart = road.openChart(kBaby);
    QVERIFY(chart);
    modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
        modals.expect(kPharmacy.window, act);
        QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_4")));
        QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
    });
    QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
}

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
                        roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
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

        inTheList(road, laboratory, act);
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

    // A reprint prints the print group or the save as it is now: another station revokes one of
    // its requests after the nurse picked it. The picked laboratory request revoked, or every
    // item of the save, is refused in words naming it; another one revoked is named in a
    // question (No the default): No prints nothing, Yes prints the rest.
    void reprintsWhatIsLeft_data()
    {
        QTest::addColumn<bool>("laboratory");
        QTest::addColumn<QStringList>("revoked");
        QTest::addColumn<int>("answer"); // ui::Answer: OK for a refusal
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("printed");
        const QString lost = QStringLiteral(" of VILLANUEVA, JOSE MIGUEL TAN (126003) was revoked at another station since this list was read.");
        QTest::newRow("laboratory form, the picked request revoked")
            << true << QStringList{"RQ000422"} << int(ui::Answer::OK)
            << QStringLiteral("BILIRUBIN TOTAL (LB005)") + lost + QStringLiteral(" Nothing was printed.") << QStringList();
        for (const bool yes : {false, true})
            QTest::newRow(yes ? "laboratory form, another of its group revoked, printed"
                              : "laboratory form, another of its group revoked, not printed")
                << true << QStringList{"RQ000423"} << int(yes ? ui::Answer::Yes : ui::Answer::No)
                << QStringLiteral("BLOOD TYPING (LB002)") + lost + QStringLiteral("\nDo you want to print the form with the other 2 request(s)?")
                << (yes ? QStringList{"COMPLETE BLOOD COUNT", "BILIRUBIN TOTAL"} : QStringList());
        for (const bool yes : {false, true})
            QTest::newRow(yes ? "pharmacy save, one item revoked, printed" : "pharmacy save, one item revoked, not printed")
                << false << QStringList{"RQ000431"} << int(yes ? ui::Answer::Yes : ui::Answer::No)
                << QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE (10003)") + lost +
                       QStringLiteral("\nDo you want to print the form with the other 1 item(s)?")
                << (yes ? QStringList{"PARACETAMOL DROPS 100MG/ML"} : QStringList());
        QTest::newRow("pharmacy save, every item revoked")
            << false << QStringList{"RQ000431", "RQ000432"} << int(ui::Answer::OK)
            << QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE (10003), PARACETAMOL DROPS 100MG/ML (10005) of VILLANUEVA, JOSE MIGUEL TAN "
                              "(126003) were revoked at another station since this list was read. Nothing was printed.")
            << QStringList();
    }
    void reprintsWhatIsLeft()
    {
        QFETCH(bool, laboratory);
        QFETCH(QStringList, revoked);
        QFETCH(int, answer);
        QFETCH(QString, words);
        QFETCH(QStringList, printed);
        const ReprintList &list = laboratory ? kLabForm : kPharmacy;
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), oneGroupOneSave);
        QVERIFY(road.started());
        Modals &modals = road.modals();
        QString page;

        auto act = [&](QDialog &d) {
            auto *grid = d.findChild<ui::FlexGrid *>(QLatin1String(list.grid));
            QVERIFY(grid);
            const int row = roads::Road::findRow(*grid, laboratory ? QStringLiteral("RQ000422") : QStringLiteral("RQ000431"));
            QVERIFY(row > 0);
            roads::Road::clickCell(*grid, row, 1);
            for (const QString &number : revoked)
                revokeElsewhere(number);
            modals.expect("frmTransaction_UserValidation", roads::Road::signIn());
            road.boxes().answer(ui::Answer(answer), words);
            if (!printed.isEmpty())
                modals.expect("frmReportMedicationsheet", [&page](QDialog &viewer) { page = roads::viewerText(viewer); });
            QVERIFY(roads::Road::click(d, QLatin1String(list.reprint)));
            QTRY_COMPARE(modals.pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            if (ui::Answer(answer) != ui::Answer::OK)
                QCOMPARE(road.boxes().last().defaultButton, 2); // No
            QVERIFY(roads::Road::click(d, QLatin1String(list.close)));
        };
        inTheList(road, laboratory, act);
        QTRY_COMPARE(modals.pending(), 0);
        QCOMPARE(road.printed(), 0);

        // the page carries what is left and nothing revoked
        const QStringList all = laboratory ? QStringList{"COMPLETE BLOOD COUNT", "BILIRUBIN TOTAL", "BLOOD TYPING"}
                                           : QStringList{"VITAMIN K 1MG/0.5ML AMPULE", "PARACETAMOL DROPS 100MG/ML"};
        QCOMPARE(page.isEmpty(), printed.isEmpty());
        for (const QString &name : all)
            QVERIFY2(page.contains(name) == printed.contains(name), qPrintable(name + QStringLiteral(" | ") + page));
        if (laboratory && !printed.isEmpty()) {
            // the baby's own age, sex and room, as the chart shows them, not blanks
            for (const char *line : {"Age: \\d+ \\w", "Sex: M\\b", "Room: NICU-03 \\w"})
                QVERIFY2(page.contains(QRegularExpression(QLatin1String(line))), qPrintable(QLatin1String(line) + QStringLiteral(" | ") + page));
        }
        if (laboratory) {
            const db::Recordset lines = road.conn().Query(
                QStringLiteral("SELECT ExamCode FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N001' ORDER BY ExamCode"));
            QCOMPARE(int(lines.rows().size()), int(printed.size()));
        }
        road.verifyClean();
    }
};

NURSERY_TEST(ReprintListsRoad)
#include "ReprintListsRoad.moc"
