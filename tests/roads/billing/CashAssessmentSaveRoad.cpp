/*
 * Saves cash assessments for 126003 and revokes one, then checks the stored rows, the printed slip
 * and the form's list. The save slot types two supply lines and queues the verify prompt, the
 * sign-in and the slip viewer before pressing Save. It then checks the lines stored under one
 * reference number, their total and the slip text. The revoke slot first signs as a nurse without
 * the revoke right and expects a refusal. It then signs as the logged-in nurse with a reason and
 * checks the stored status, revoker and reason. pdfs() counts PDF files in the road's print
 * directory, so a print shows up as the count rising by one.
 */
#include "foundation/reports/frmReportMedicationsheet.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Money.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QTest>

// The chart's "CASH Assessment Entry" for 126003: two supplies typed, saved with the nurse's
// sign-in under one number, the slip previewed and printed, the list showing the lines; an
// assessment revoked from the list.
class CashAssessmentSaveRoad : public roads::RoadTest {
    Q_OBJECT

    int pdfs() const { return int(QDir(m_road->printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }

private slots:
    void savesTwoLinesUnderOneNumber()
    {
        frmCashAssessment *f = roads::openCashAssessment(*m_road, QStringLiteral("126003"));
        QVERIFY(f);
        // Each entry is typed and confirmed with Enter: department CS, item 20005, quantity 2,
        // then department CS, item 20004, quantity 1.
        for (const QString &text : {"CS", "20005", "2", "CS", "20004", "1"})
            roads::typeInCash(*f, text);
        // Header, two filled lines and the fresh row the editor moved on to.
        QCOMPARE(f->mshflexEntry->Rows(), 4);

        QString slip;
        // Counted before the save so that the print inside the viewer handler can be detected as
        // exactly one more file.
        const int printed = pdfs();
        m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        // The handler captures the first page's text, prints, and waits for the new PDF before
        // rejecting the viewer.
        m_road->modals().expect("frmReportMedicationsheet", [&](QDialog &d) {
            auto &viewer = static_cast<frmReportMedicationsheet &>(d);
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Print Assessment Slip"));
            slip = viewer.CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
            QVERIFY(roads::Road::click(viewer, QStringLiteral("btnPrint")));
            QTRY_COMPARE(pdfs(), printed + 1);
            viewer.reject();
        });
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_0")));
        // Waits until every queued dialog has been shown and handled.
        QTRY_COMPARE(m_road->modals().pending(), 0);

        const db::Recordset lines = m_road->conn().Query(QStringLiteral("SELECT ItemID, Amount FROM BILLING.tbCashAssessment "
                                                                         "WHERE IDNum = '126003' AND RefNum = 'NU000501' ORDER BY ItemID"));
        QCOMPARE(lines.RecordCount(), 2);
        // Sums the Amount column with Money. Two of 20005 at 9 give 18, so the single 20004
        // accounts for the remaining 8.50 of 26.50.
        db::Money total;
        for (const QVariantList &r : lines.rows())
            total = total + db::Money::fromVariant(r[1]);
        QCOMPARE(total.toString(), QStringLiteral("26.50"));
        // The slip must carry the reference number, the original-copy marking and the total; on
        // failure the whole slip text is printed.
        QVERIFY2(slip.contains(QLatin1String("NU000501")) && slip.contains(QLatin1String("ORIGINAL COPY")), qPrintable(slip));
        QVERIFY2(slip.contains(QLatin1String("26.50")), qPrintable(slip));

        // the grid fresh, the list holding the two lines
        QCOMPARE(f->mshflexEntry->Rows(), 2);
        // Two rows after the save: the header and an empty row 1 ready for a new entry.
        QVERIFY(!f->EntryRowHasData(1));
        int listed = 0;
        for (int r = 1; r < f->MSHFlexList->Rows(); ++r)
            listed += frmCashAssessment::listColumns().text(*f->MSHFlexList, r, "AssessNum") == QLatin1String("NU000501");
        QCOMPARE(listed, 2);

        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
        m_road->verifyClean();
    }

    // 126003's open assessment NU000031 revoked from the list: a double-click signed by N002,
    // who lacks the revoke right the logged-in N001 holds, is refused; "Revoke" signed by N001
    // with a reason revokes it, and the button waits for the next click.
    void revokesFromTheList()
    {
        frmCashAssessment *f = roads::openCashAssessment(*m_road, QStringLiteral("126003"));
        QVERIFY(f);
        // A row above 0 means the reference was found below the header row.
        const int row = roads::Road::findRow(*f->MSHFlexList, QStringLiteral("NU000031"));
        QVERIFY(row > 0);
        // The confirmation must match exactly, including the indented line and the total line.
        const QString question = QStringLiteral("Are you sure you want to revoke Assessment NU000031?\n    NU NU01   350.00\nTotal: 350.00");
        m_road->boxes().yes(question);
        // This sign-in is as N002 with the reason "wrong item"; the refusal box queued next is the
        // form's answer to it.
        m_road->modals().expect("frmTransaction_UserValidation",
                                roads::Road::signIn(QStringLiteral("wrong item"), QStringLiteral("N002"), QStringLiteral("nurse")));
        m_road->boxes().ok(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."));
        // Double-clicking column 2 of the row starts the revoke without the button.
        roads::Road::doubleClick(*f->MSHFlexList, row, 2);
        QTRY_COMPARE(m_road->modals().pending(), 0);

        // The row is looked up again and selected, so the second attempt goes through the Revoke
        // button instead of a double-click.
        roads::Road::clickCell(*f->MSHFlexList, roads::Road::findRow(*f->MSHFlexList, QStringLiteral("NU000031")), 2);
        m_road->boxes().yes(question);
        // The default sign-in is the logged-in nurse, as the stored RevokedBy of N001 confirms
        // below.
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("wrong patient")));
        m_road->boxes().ok(QStringLiteral("Assessment NU000031 revoked."));
        QVERIFY(roads::Road::click(*f, QStringLiteral("cmdOption_1")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        const db::Recordset revoked = m_road->conn().Query(
            QStringLiteral("SELECT RecordStatus, RevokedBy, RevokeReason FROM BILLING.tbCashAssessment WHERE RefNum = 'NU000031'"));
        // R is the status stored for the revoked assessment.
        QCOMPARE(revoked["RecordStatus"].text(), QStringLiteral("R"));
        QCOMPARE(revoked["RevokedBy"].text(), QStringLiteral("N001"));
        QCOMPARE(revoked["RevokeReason"].text(), QStringLiteral("wrong patient"));
        const int now = roads::Road::findRow(*f->MSHFlexList, QStringLiteral("NU000031"));
        // The list is searched again so the check reads the refreshed row for NU000031.
        QCOMPARE(frmCashAssessment::listColumns().text(*f->MSHFlexList, now, "STATUS"), QStringLiteral("REVOKED"));
        QVERIFY(!f->cmdOption[1]->isEnabled());

        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"));
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCashAssessment::isLoaded());
        m_road->verifyClean();
    }
};

NURSERY_TEST(CashAssessmentSaveRoad)
#include "CashAssessmentSaveRoad.moc"
