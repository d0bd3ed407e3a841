#include "PharmacySaveFixture.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/report/Report.h"
#include "platform/ui/GridColumns.h"
#include "requests/pharmacy/PharmacySaveData.h"
#include "requests/pharmacy/RequestForm.h"
#include "requests/pharmacy/frmRequestReprint.h"
#include "server/procedures/requests/RequestReprintProcedures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QTableView>

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

// Two saves of the admission: N001 at 08:00 (two items), then at 10:00 (one item).
void twoSaves()
{
    pharmacy::RequestSave s;
    s.admission = gCurrentChart.admission;
    s.userId = QStringLiteral("N001");
    s.requested = QDateTime(QDate(2026, 12, 9), QTime(8, 0));
    s.rows = {{QStringLiteral("10002"), QStringLiteral("PARACETAMOL DROPS"), QStringLiteral("TID"), QStringLiteral("3"),
               QStringLiteral("31.5"), QStringLiteral("AFTER FEEDS"), QStringLiteral("0"), QStringLiteral("N"), std::nullopt},
              {QStringLiteral("00123"), QStringLiteral("ZINC DROPS"), QStringLiteral("QID"), QStringLiteral("4"),
               QStringLiteral("120"), {}, QStringLiteral("0"), QStringLiteral("Y"), std::nullopt}};
    pharmacy::SaveRequests(s);
    s.requested = QDateTime(QDate(2026, 12, 9), QTime(10, 0));
    s.rows.resize(1);
    s.rows[0].code = QStringLiteral("10001");
    s.rows[0].description = QStringLiteral("AMPICILLIN 500MG");
    pharmacy::SaveRequests(s);
}

void clickRow(ui::FlexGrid &grid, int row)
{
    QTableView *view = grid.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->viewport()->mapFrom(&grid, grid.cellRect(row, 1).center()));
}

QString text(const ui::FlexGrid &g, int row, int col) { return g.TextMatrix(row, col); }

} // namespace

class RequestFormTest : public QObject {
    Q_OBJECT
private slots:
    // The saves listed newest first; a click loads the items; Reprint needs an item shown,
    // then the nurse; it prints the save that is current as a duplicate, with its caption.
    void reprintsTheChosenSave_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pharmacy") << "PH" << "PHARMACY REQUEST FORM";
        QTest::newRow("central supply") << "CS" << "CENTRAL SUPPLIES REQUEST FORM";
    }
    void reprintsTheChosenSave()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, caption);
        SaveDatabase db;
        twoSaves();
        if (revenue == QLatin1String("CS"))
            db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RevenueID = 'CS'"));
        frmRequestReprint w;
        w.setRevenueID(revenue);
        testsupport::whenShown(w, [&] {
            ui::FlexGrid &saves = *w.mshPerTransaction, &items = *w.mshDetailed;
            QCOMPARE(saves.Rows(), 3);
            QCOMPARE(text(saves, 1, 1), QStringLiteral("12/09/2026 10:00:00 AM"));
            QCOMPARE(text(saves, 1, 2), QStringLiteral("SANTOS, MARIA CRUZ"));
            QCOMPARE(text(saves, 2, 3), QStringLiteral("2"));
            QCOMPARE(saves.ColWidth(4), 0);
            QCOMPARE(items.ColWidth(3), revenue == QLatin1String("CS") ? 0 : 1300);

            MessageScript script;
            script.ok(QStringLiteral("Please select request transaction to reprint."));
            w.cmdReprint->click();
            QVERIFY(db.reports.opened.isEmpty());

            clickRow(saves, 2);
            QCOMPARE(items.Rows(), 3);
            QCOMPARE(text(items, 1, 1), QStringLiteral("10002"));
            QCOMPARE(text(items, 1, 3), QStringLiteral("TID"));
            QCOMPARE(text(items, 2, 4), QStringLiteral("4"));
            QCOMPARE(text(items, 1, 5), QStringLiteral("AFTER FEEDS"));
            {
                SaveDialogs dialogs;
                dialogs.users = {QString()};
                w.cmdReprint->click(); // the validation left: nothing printed
                QVERIFY(db.reports.opened.isEmpty());
                dialogs.users = {QStringLiteral("N001")};
                w.cmdReprint->click();
            }
            script.verifyDone();
            QCOMPARE(db.reports.opened, QStringList({"PHCSRequest.RPT"}));
            QCOMPARE(db.reports.shown[0].caption, caption);
            const QVariantList &v = db.reports.values[0];
            QCOMPARE(v.size(), 13);
            QCOMPARE(v[0], QVariant(QStringLiteral("DUPLICATE COPY")));
            QCOMPARE(v[7], QVariant(QStringLiteral("SANTOS, MARIA CRUZ")));
            QCOMPARE(v[8], QVariant(revenue));
            QCOMPARE(v[9], QVariant(kId));
            QCOMPARE(v[10], QVariant(QStringLiteral("N001")));
            QCOMPARE(v[11], QVariant(true));
            QCOMPARE(v[12], QVariant(text(saves, 2, 4)));
            QCOMPARE(saves.Rows(), 3); // the list read again
        });
        w.exec();
    }

    // An arrow key picks a save as a click does: the items shown and the form printed are the
    // save the key reached, and the list read again after the print stays on it. A save
    // revoked elsewhere while the nurse signs in is refused in words, nothing printed.
    void keysPickTheSavePrinted()
    {
        SaveDatabase db;
        twoSaves();
        frmRequestReprint w;
        testsupport::whenShown(w, [&] {
            ui::FlexGrid &saves = *w.mshPerTransaction;
            clickRow(saves, 1);
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("10001"));
            saves.view()->setFocus();
            QTest::keyClick(saves.view(), Qt::Key_Down);
            QCOMPARE(saves.Row(), 2);
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("10002"));
            const QString second = text(saves, 2, 4);
            {
                SaveDialogs dialogs;
                w.cmdReprint->click();
            }
            QCOMPARE(db.reports.values.size(), 1);
            QCOMPARE(db.reports.values[0][12], QVariant(second));
            QCOMPARE(saves.Row(), 2);
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("10002"));

            db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE ItemID <> '10001'"));
            MessageScript script;
            // every item shown revoked: refused, naming them
            script.ok(QStringLiteral("PARACETAMOL DROPS (10002), ZINC DROPS (00123) of DELA CRUZ, BABY BOY (126001) were revoked at "
                                     "another station since this list was read. Nothing was printed."));
            {
                SaveDialogs dialogs;
                w.cmdReprint->click();
            }
            script.verifyDone();
            QCOMPARE(db.reports.values.size(), 1);
            QCOMPARE(saves.Rows(), 2); // read again: the revoked save is gone, its items with it
            QVERIFY(text(*w.mshDetailed, 1, 1).isEmpty());
        });
        w.exec();
    }

    // An item revoked elsewhere after the items were shown is named and the nurse asked; when
    // another goes while she answers Yes, the form is refused, nothing printed. The save keeps
    // its place in the list while an item of it is left, even its first one revoked.
    void revokedWhileAsked()
    {
        SaveDatabase db;
        twoSaves();
        frmRequestReprint w;
        testsupport::whenShown(w, [&] {
            ui::FlexGrid &saves = *w.mshPerTransaction;
            clickRow(saves, 2);
            const QString key = text(saves, 2, 4);
            auto revoke = [&db](const char *item) {
                db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE ItemID = ?"),
                                  {QString::fromLatin1(item)});
            };
            revoke("10002");
            QStringList boxes;
            ui::setMessageHandler([&](const ui::MessageRequest &r) {
                boxes << r.text;
                if (r.buttons != ui::Buttons::YesNo)
                    return ui::Answer::OK;
                revoke("00123");
                return ui::Answer::Yes;
            });
            {
                SaveDialogs dialogs;
                w.cmdReprint->click();
            }
            testsupport::installUnexpectedBoxHandler();
            const QString patient = QStringLiteral(" of DELA CRUZ, BABY BOY (126001) w");
            QCOMPARE(boxes, (QStringList{QStringLiteral("PARACETAMOL DROPS (10002)") + patient +
                                             QStringLiteral("as revoked at another station since this list was read.\nDo you want to "
                                                            "print the form with the other 1 item(s)?"),
                                         QStringLiteral("PARACETAMOL DROPS (10002), ZINC DROPS (00123)") + patient +
                                             QStringLiteral("ere revoked at another station since this list was read. Nothing was printed.")}));
            QVERIFY(db.reports.opened.isEmpty());
            QCOMPARE(saves.Rows(), 2); // read again: nothing of that save is left

            // the first item of the other save revoked: its key stays, the save stays picked
            db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = NULL"));
            w.LoadRequestTransactions();
            clickRow(saves, 2);
            revoke("10002");
            w.LoadRequestTransactions();
            QCOMPARE(saves.Row(), 2);
            QCOMPARE(text(saves, 2, 4), key);
            QCOMPARE(text(saves, 2, 3), QStringLiteral("1"));
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("00123"));
        });
        w.exec();
    }

    // A failing item load keeps the list as it was, after the error notice.
    void failingDetailsKeepTheList()
    {
        SaveDatabase db;
        twoSaves();
        frmRequestReprint w;
        testsupport::whenShown(w, [&] {
            clickRow(*w.mshPerTransaction, 1);
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("10001"));
            db::Procedures::remove(QStringLiteral("STATION.GetRequestByRevenueID"));
            MessageScript script;
            script.ok(QStringLiteral("Please notify your IT department."));
            clickRow(*w.mshPerTransaction, 2);
            script.verifyDone();
            QCOMPARE(text(*w.mshDetailed, 1, 1), QStringLiteral("10001"));
        });
        w.exec();
        server::registerRequestReprintProcedures();
    }

    // The form renders on the demo hospital: the nurse's latest save without a key, the save
    // named by the key with one.
    void rendersOnTheDemoData_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("latest save") << "" << "GENTAMICIN 10MG AMPULE";
        QTest::newRow("named save") << "RQ000101" << "AMPICILLIN 250MG VIAL";
    }
    void rendersOnTheDemoData()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        testsupport::SharedDatabase db;
        testsupport::seedDemoForReports(db.conn());
        gCurrentChart.idNum = gCurrentChart.admission.idNum = QStringLiteral("126001");
        gCurrentChart.patientName = QStringLiteral("REYES, BABY GIRL");
        gValidatedUserId = QStringLiteral("N001");
        gValidatedUserName = QStringLiteral("SANTOS, MARIA");
        OpenReport(ReportFile(QStringLiteral("PHCSRequest.RPT")), RequestFormValues(!key.isEmpty(), QStringLiteral("PH"), key, QStringLiteral("NICU-01")));
        const auto doc = gReport->render();
        QCOMPARE(int(doc->tables().front().values.size()), 1);
        const QString page = doc->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(item), qPrintable(page));
        QVERIFY(page.contains(gCompany));
        QVERIFY(page.contains(QStringLiteral("REYES, BABY GIRL")));
        QVERIFY(page.contains(key.isEmpty() ? QStringLiteral("ORIGINAL COPY") : QStringLiteral("DUPLICATE COPY")));
        QVERIFY(page.contains(QStringLiteral("PHARMACY REQUEST FORM")));
        QVERIFY(page.contains(QStringLiteral("SANTOS, MARIA")));
    }
};

NURSERY_TEST(RequestFormTest)
#include "RequestFormTest.moc"
