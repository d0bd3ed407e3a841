/*
 * Drives the program's windows under Qt Test as a nurse would, and checks that a refusal or an
 * empty search answers with a message. Each slot queues the expected message box on boxes(), or a
 * dialog script on modals(), before the key or click that raises it. It then checks that nothing
 * queued is still pending, so a missing box or different wording fails the row. Results found
 * inside a dialog script are carried out in captured flags such as listed, searched and beside,
 * and checked once the modal count drains.
 */
#include "billing/cash/frmCashAssessment.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/search/frmSearchHCP.h"
#include "platform/ui/FlexGrid.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/RoadTest.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

// No key and no pick ends in silence: an unknown code is refused naming it and its
// department, a search finding nothing says so and a new number replaces the old, a list
// keeps its pick after a save, every search box searches, a choice stands beside its question.
class NoSilenceRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void unknownCodeIsRefusedInWords_data()
    {
        // Each row gives the department typed first and the code typed after it in the same entry
        // box.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::newRow("a laboratory code the department has not") << "LB" << "LB002";
        QTest::newRow("a code no department has") << "LB" << "ZZZ9";
    }
    // In Cash Assessment the code is refused with its department named, and stays to be mended.
    void unknownCodeIsRefusedInWords()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        // Opens Cash Assessment on patient 126003 and returns null when that fails, which the
        // QVERIFY below turns into a failed row.
        frmCashAssessment *f = roads::openCashAssessment(*m_road, QStringLiteral("126003"));
        QVERIFY(f);
        roads::typeInCash(*f, dept);
        // Queued before the code is typed so the refusal finds its answer waiting; pending() of 0
        // below proves a box with exactly this text came.
        m_road->boxes().ok(QStringLiteral("Code %1 does not exist in department %2.").arg(code, dept));
        roads::typeInCash(*f, code);
        QCOMPARE(m_road->boxes().pending(), 0);
        // The refused code stays in the entry, selected, so the next keystrokes replace it instead
        // of appending to it.
        QCOMPARE(f->txtEntry->text(), code);
        QVERIFY(f->txtEntry->hasSelectedText());
        // Leaving asks for confirmation; the yes is queued before Command1_2 is clicked, and QTRY
        // then waits until the form reports itself unloaded.
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
    }

    // Receivable's Search Patient: a number that finds nobody is told and selected; the next
    // number typed replaces it and finds the baby.
    void receivableSearchTellsNoneAndReplaces()
    {
        QVERIFY(m_road->menu("mnuRecvbles"));
        frmRecievable *f = nullptr;
        // The menu may show the form only after it returns, so QTRY retries until the active
        // child's widget casts to frmRecievable.
        QTRY_VERIFY((f = qobject_cast<frmRecievable *>(m_road->main().mdiArea->activeSubWindow()->widget())));
        bool listed = false;
        // QVERIFY inside the script only leaves the lambda, so whether the baby was listed is
        // carried out in listed and checked after the modal count drains.
        m_road->modals().expect("frmSearchRecievable", [&](QDialog &d) {
            auto &search = static_cast<frmSearchRecievable &>(d);
            QLineEdit *box = search.txtSearch[2];
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("126099"));
            m_road->boxes().ok(QStringLiteral("No patient open for receivable update was found for 126099."));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            // After the not-found box the whole number is selected, which is why the keyClicks
            // below leave exactly "126006" and not "126099126006".
            QCOMPARE(box->selectedText(), QStringLiteral("126099"));
            QTest::keyClicks(box, QStringLiteral("126006"));
            QCOMPARE(box->text(), QStringLiteral("126006"));
            QTest::keyClick(box, Qt::Key_Return);
            // The baby counts as listed only when findRow returns a row above 0.
            listed = roads::Road::findRow(*search.MSHFlexList, QStringLiteral("126006")) > 0;
            search.Command2->setFocus(); // "&Close"
            // Space on the focused Close button presses it as a keyboard user would, ending the
            // search dialog so the wait below can finish.
            QTest::keyClick(search.Command2, Qt::Key_Space);
        });
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_3")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(listed);
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!f->isVisible());
    }

    // Medicines Administered: after one dose is saved the medicine stays picked, and a second
    // dose is saved on it without picking it again.
    void medicineStaysPickedAfterADose()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        // Both scripts are queued before cmdNextPatient_9 is clicked: the sign-in comes first,
        // then the medicines form.
        m_road->modals().expect("frmAdministeredMeds", [this](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            const int row = roads::Road::findRow(*f.MSHFlexList, QStringLiteral("AMPICILLIN 250MG VIAL"));
            QVERIFY(row > 0);
            // The medicine is picked once, by clicking column 2 of its row, before the loop; the
            // second pass relies on the pick surviving the first save.
            roads::Road::clickCell(*f.MSHFlexList, row, 2);
            for (int dose = 0; dose < 2; ++dose) {
                QCOMPARE(f.lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
                f.txtQuantity->setFocus();
                QTest::keyClicks(f.txtQuantity, QStringLiteral("1/2"));
                m_road->boxes().yes(QStringLiteral("Save administered medicine for "));
                m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
                QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
                QCOMPARE(m_road->boxes().pending(), 0);
                // The grid's current row after each save must still be the picked medicine's row.
                QCOMPARE(f.MSHFlexList->Row(), row);
            }
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        // Counted before the click and again after the form closes; two saved doses make 3 rows
        // become 5, for example.
        const int before = m_road->conn().Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = '126001'"))
                               .rows().front().front().toInt();
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        const int after = m_road->conn().Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = '126001'"))
                              .rows().front().front().toInt();
        QCOMPARE(after, before + 2);
    }

    // The home care plans' pick list searches on Enter: a text matching none is told.
    void homeCarePlanSearchSearches()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        bool searched = false;
        m_road->modals().expect("frmDCRInstructionMedicationSheet", [&](QDialog &sheet) {
            auto *tabs = sheet.findChild<QTabWidget *>(QStringLiteral("tabDcr"));
            QVERIFY(tabs && roads::Road::chooseTab(*tabs, 2));
            // The picker's script is queued inside the sheet's script, before Enter in the sheet's
            // txtSearch shows the picker.
            m_road->modals().expect("frmSearchHCP", [&](QDialog &d) {
                auto &picker = static_cast<frmSearchHCP &>(d);
                QLineEdit *box = picker.txtSearchStr;
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("ZZZ"));
                m_road->boxes().ok(QStringLiteral("No home care plan starts with \"ZZZ\"."));
                QTest::keyClick(box, Qt::Key_Return);
                QCOMPARE(m_road->boxes().pending(), 0);
                // After a search that finds nothing, the result grid stays disabled.
                QVERIFY(!picker.grdDispWindow->isEnabled());
                // Backspace leaves "ZZ"; pressing Enter again and finding the grid enabled is
                // taken as proof that Enter searched.
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClick(box, Qt::Key_Return);
                searched = picker.grdDispWindow->isEnabled();
                // Escape closes the picker so control returns to the sheet's script.
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            QVERIFY(roads::Road::type(sheet, QStringLiteral("txtSearch"), QStringLiteral("HCP")));
            QTest::keyClick(sheet.focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(searched);
        }).leavesOpen();
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(searched);
    }

    // The case-rate order's "Yes ( ) No (•)" stands beside its question "With Operation?".
    void operationChoiceStandsBesideItsQuestion()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126009"));
        QVERIFY(chart);
        bool beside = false;
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto *question = d.findChild<QLabel *>(QStringLiteral("Label4"));
            auto *yes = d.findChild<QRadioButton *>(QStringLiteral("optWithOperation_0"));
            QVERIFY(question && yes && yes->isVisible());
            QVERIFY(question->isVisible());
            QCOMPARE(question->text(), QStringLiteral("With Operation?"));
            // Both rectangles are mapped into the dialog's coordinates so that widgets under
            // different parents compare in one frame.
            const QRect asked(question->mapTo(&d, QPoint()), question->size());
            const QRect choice(yes->mapTo(&d, QPoint()), yes->size());
            // Beside means the question ends at or left of the choice and their vertical spans
            // overlap; a question at x 10 width 100 has right() 109, which is at or before a
            // choice whose left() is 120.
            beside = asked.right() <= choice.left() && asked.top() < choice.bottom() && choice.top() < asked.bottom();
        }).leavesOpen();
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(beside);
    }
};

// Registers the class with the test runner under its own name.
NURSERY_TEST(NoSilenceRoad)
#include "NoSilenceRoad.moc"
