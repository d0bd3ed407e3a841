/*
 * Types into five kinds of nurse memo the way a new nurse did and checks that each one stores the
 * meant text and, where its window prints, shows it on the page. A data-driven test gives each
 * MemoRow its index. The row's enter function opens its window, types through typeAsANewNurse or
 * straight into a grid editor, saves, and hands back the printed text where there is one. The
 * row's stored function then reads the saved value from the database. A failed step inside enter
 * stops the row before the database is read.
 */
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/orders/SendRequestsTab.h"
#include "discharge/desk/frmClearPatient.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "roads/PageText.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "roads/discharge/DeskSteps.h"
#include "support/TestRegistry.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

using roads::Road;

namespace {

constexpr char16_t kRightToLeft = 0x202E; // pasted from a web page, it shows what follows backwards
// What the nurse meant: her apostrophe and her ñ, no Tab (it took her to the next box) and no
// direction mark.
const QString kMeant = QStringLiteral("baby's ñx");

// Types into `memo` as a new nurse did: "baby's", Tab, then (her cursor put back at the end
// with a click and Ctrl+End) " ñ", a direction mark and "x". The box Tab went to.
QWidget *typeAsANewNurse(QTextEdit *memo)
{
    // The click and Ctrl+End put the cursor after any text the memo already holds, so typing
    // appends to it.
    Road::clickInto(*memo);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    testsupport::typeKeys(memo, QStringLiteral("baby's"));
    // Tab must move focus out of the memo instead of inserting a tab character; the widget it
    // lands on is returned so the caller can check it.
    QTest::keyClick(memo, Qt::Key_Tab);
    QWidget *reached = memo->window()->focusWidget();
    // Focus comes back to the memo before the rest is typed. The direction mark is sent as a key,
    // so the memo itself has to keep it out of the meant text.
    Road::clickInto(*memo);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    testsupport::typeKeys(memo, QStringLiteral(" ñ") + QChar(kRightToLeft) + u'x');
    return reached;
}

// Returns the first column of the first row for the one bound id, or a null string when nothing is
// found, so a missing row fails the comparison rather than the read.
QString firstText(Road &road, const QString &sql, const QString &idNum)
{
    db::Recordset rs = road.conn().Query(sql, {idNum});
    return rs.IsEOF() ? QString() : rs[0].text();
}

// One kind of memo: the window opened its way, the memo typed into, the entry saved; what the
// database then holds and, where the window prints it, the page.
struct MemoRow {
    const char *name;
    QString meant; // as stored and printed
    bool prints;   // the entry's window prints it
    // QVERIFY inside this lambda returns only from the lambda, which is why the test checks
    // currentTestFailed after calling it. Only rows that print set printed.
    std::function<void(Road &, QString &printed)> enter;
    // Reads the saved text back for the same baby.
    std::function<QString(Road &)> stored;
};

// 126001 is used through the chart's own pages; 126014 is used for the discharge sheet and the
// clearance.
const QString kChartBaby = QStringLiteral("126001"), kSheetBaby = QStringLiteral("126014");

// Built afresh on each call. The data function and the test each build the list, so the rows must
// keep the same order for the indices to match.
std::vector<MemoRow> memoRows()
{
    return {
        {"nurse's notes", kMeant, true,
         [](Road &road, QString &printed) {
             frmFinal *chart = road.openChart(kChartBaby);
             QVERIFY(chart);
             QVERIFY(Road::choosePage(*chart, 4));
             NurseNotesTab &notes = *chart->nurseNotes;
             QVERIFY(Road::chooseTab(*notes.SSNotebookNotes, 0));
             // Tab must leave the notes box, so the widget it reached is not the box itself.
             QVERIFY(typeAsANewNurse(notes.txtNotesEntry) != notes.txtNotesEntry);
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             QVERIFY(Road::click(notes, QStringLiteral("cmdSaveNotes_0")));
             QCOMPARE(road.modals().pending(), 0);
             // The highest TransNum for the baby is taken as the note just saved, and it is looked
             // up again in the previous notes list so it can be printed.
             const QString number = firstText(road, QStringLiteral("SELECT MAX(TransNum) FROM STATION.tbNurseNotes WHERE IDNum = ?"), kChartBaby);
             QVERIFY(Road::chooseTab(*notes.SSNotebookNotes, 1));
             const int row = Road::findRow(*notes.mshflexPrevNotes, number);
             QVERIFY(row > 0);
             // Selecting the row picks the note that cmdNotesPrint prints.
             Road::clickCell(*notes.mshflexPrevNotes, row, 1);
             QVERIFY(Road::click(notes, QStringLiteral("cmdNotesPrint")));
             frmReportViewer *viewer = roads::activeViewer(road);
             QVERIFY(viewer);
             // The viewer's pages are read as text before the viewer is closed.
             printed = Road::pagesText(*viewer);
             QVERIFY(Road::closeViewer(*viewer));
         },
         [](Road &road) {
             // The newest note by TransNum is the one compared.
             return firstText(road, QStringLiteral("SELECT Notes FROM STATION.tbNurseNotes WHERE IDNum = ? ORDER BY TransNum DESC"), kChartBaby);
         }},
        // the remarks take capitals; Tab goes on to the reason, Enter stays a new line there
        // and Alt+E confirms
        {"exam remarks", kMeant.toUpper() + QStringLiteral("|MOTHER'S REQUEST\nTODAY"), false,
         [](Road &road, QString &) {
             frmFinal *chart = road.openChart(kChartBaby);
             QVERIFY(chart);
             // tick is handed the handler for the dialog that ticking the chest X-ray brings up.
             QVERIFY(road.tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral"), [](QDialog &d) {
                 auto *remarks = d.findChild<QTextEdit *>(QStringLiteral("txtRemarks"));
                 auto *reason = d.findChild<QTextEdit *>(QStringLiteral("txtReason"));
                 QVERIFY(remarks && reason);
                 d.activateWindow(); // its Alt+E needs it active, as the nurse's dialog is
                 QTRY_VERIFY(QApplication::activeWindow() == &d);
                 // The Tab inside typeAsANewNurse must land on the reason box.
                 QCOMPARE(typeAsANewNurse(remarks), reason);
                 // Sent straight to the remarks box, a second Tab again moves focus to the reason
                 // rather than typing a tab.
                 QTest::keyClick(remarks, Qt::Key_Tab);
                 QCOMPARE(QApplication::focusWidget(), reason);
                 testsupport::typeKeys(reason, QStringLiteral("mother's request"));
                 // Return in the reason box starts a new line, which is stored as a line break
                 // between the two words.
                 QTest::keyClick(reason, Qt::Key_Return);
                 testsupport::typeKeys(reason, QStringLiteral("today"));
                 QCOMPARE(reason->toPlainText(), QStringLiteral("MOTHER'S REQUEST\nTODAY"));
                 QVERIFY(d.isVisible());
                 // A guarded pointer, because the dialog may already be deleted once Alt+E has
                 // closed it.
                 const QPointer<QDialog> open(&d);
                 QTest::keyClick(reason, Qt::Key_E, Qt::AltModifier);
                 QTRY_VERIFY(!open || !open->isVisible()); // the button's click shows first
             }));
             // Saving the requests asks for sign-in and then for the requesting doctor; both
             // handlers are queued before cmdSave.
             road.modals()
                 .expect("frmTransaction_UserValidation", Road::signIn())
                 .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); });
             QVERIFY(Road::click(*chart->sendRequests, QStringLiteral("cmdSave")));
             QCOMPARE(road.modals().pending(), 0);
         },
         [](Road &road) {
             db::Recordset rs = road.conn().Query(
                 QStringLiteral("SELECT Remarks, Reason FROM STATION.tbNurseLogBook WHERE IDNum = ? AND ItemID = 'XR003'"), {kChartBaby});
             // Remarks and reason are joined with a bar so both are compared with the row's meant
             // text as one string.
             return rs.IsEOF() ? QString() : rs["Remarks"].text() + u'|' + rs["Reason"].text();
         }},
        {"discharge instructions", kMeant, true,
         [](Road &road, QString &printed) {
             frmFinal *chart = road.openChart(kSheetBaby);
             QVERIFY(chart);
             road.modals().expect("frmDCRInstructionMedicationSheet", [&road, &printed](QDialog &d) {
                 auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
                 // The box is emptied first, so only the typed text is saved.
                 f.txtDCRInstructions->selectAll();
                 QTest::keyClick(f.txtDCRInstructions, Qt::Key_Delete);
                 QVERIFY(typeAsANewNurse(f.txtDCRInstructions) != f.txtDCRInstructions);
                 road.modals().expect("frmTransaction_UserValidation", Road::signIn());
                 road.boxes().ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
                 road.modals().expect("frmReportMedicationsheet", [&printed](QDialog &viewer) { printed = roads::viewerText(viewer); });
                 // The click must raise the sign-in, the saved box and the report viewer queued
                 // just before it; pending() at 0 proves all three were answered before lblExit_0
                 // closes the sheet.
                 QTest::mouseClick(f.lblExit_1, Qt::LeftButton);
                 QCOMPARE(road.modals().pending(), 0);
                 QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
             });
             QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
             // cmdNextPatient_12 opens the discharge sheet, and QTRY waits until its handler has
             // finished.
             QTRY_COMPARE(road.modals().pending(), 0);
         },
         [](Road &road) {
             return firstText(road, QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), kSheetBaby);
         }},
        {"clearance remarks", kMeant, false,
         [](Road &road, QString &) {
             // The notice handler picks this baby, which brings up the clearance window queued
             // next.
             road.modals().expect("frmDischargeNotice", [](QDialog &d) { roads::pickNotice(static_cast<frmDischargeNotice &>(d), kSheetBaby); });
             road.modals().expect("frmClearPatient", [&road](QDialog &d) {
                 auto &clear = static_cast<frmClearPatient &>(d);
                 QVERIFY(typeAsANewNurse(clear.txtClearRemarks) != clear.txtClearRemarks);
                 road.boxes().ok(QStringLiteral("Patient has been cleared for discharge."));
                 QVERIFY(Road::click(clear, QStringLiteral("cmdSave")));
             });
             // Opened from the main menu rather than from a chart, so this row loads no chart.
             QVERIFY(road.menu("mnuListDischargeNotice"));
             QTRY_COMPARE(road.modals().pending(), 0);
         },
         [](Road &road) {
             return firstText(road, QStringLiteral("SELECT ClearRemarks FROM STATION.tbNurseClearance WHERE IDNum = ?"), kSheetBaby);
         }},
        // a grid's cell editor is one line: what it keeps there, the request form prints
        {"central supply remarks", kMeant.toUpper(), true,
         [](Road &road, QString &printed) {
             frmFinal *chart = road.openChart(kChartBaby);
             QVERIFY(chart);
             testsupport::ModalScript &modals = road.modals();
             modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
                 modals.expect("frmCSREntry", [&](QDialog &entry) {
                     // Item 20003 goes in first; it is the code the stored query looks for.
                     Road::typeInEntry(entry, {QStringLiteral("20003"), QStringLiteral("10")});
                     auto *editor = entry.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
                     QVERIFY(editor && editor->isVisible());
                     // Typed straight in with no Tab, because a one-line editor has no next box to
                     // move to.
                     testsupport::typeKeys(editor, QStringLiteral("baby's ñ") + QChar(kRightToLeft) + u'x');
                     // Return commits the editor's text to the grid.
                     QTest::keyClick(editor, Qt::Key_Return);
                     Road::typeInEntry(entry, {QString()});
                     // Saving asks for the requesting doctor and sign-in, then shows the request
                     // form, whose text becomes printed.
                     modals.expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); })
                         .expect("frmTransaction_UserValidation", Road::signIn())
                         .expect("frmReportMedicationsheet", [&printed](QDialog &viewer) { printed = roads::viewerText(viewer); });
                     QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_0")));
                 });
                 // cmdRequest_1 opens the central supply entry.
                 QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_1")));
                 QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
             });
             QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_2")));
             QCOMPARE(modals.pending(), 0);
         },
         [](Road &road) {
             return firstText(road, QStringLiteral("SELECT Remarks FROM STATION.tbNurseLogBook WHERE IDNum = ? AND ItemID = '20003'"), kChartBaby);
         }},
    };
}

} // namespace

// What a nurse types into a memo is what the ward keeps and prints: her apostrophe and her
// letters as typed, Tab taking her on to the next box, a pasted direction mark gone.
class TypedWordsRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void memosKeepWhatTheNurseMeant_data()
    {
        // One data row per MemoRow, tagged with its name and carrying its index.
        QTest::addColumn<int>("row");
        const std::vector<MemoRow> rows = memoRows();
        for (size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << int(i);
    }
    void memosKeepWhatTheNurseMeant()
    {
        QFETCH(int, row);
        // The rows are rebuilt and the indexed one is copied, so its lambdas run from a fresh
        // list.
        const MemoRow r = memoRows()[size_t(row)];
        QString printed;
        r.enter(*m_road, printed);
        // A failed QVERIFY inside enter returns only from that lambda, so the failure is caught
        // here before the database is read.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r.stored(*m_road), r.meant);
        // Only rows whose window prints check the page; the page text is printed if the check
        // fails.
        if (r.prints)
            QVERIFY2(printed.contains(r.meant), qPrintable(printed));
    }
};

NURSERY_TEST(TypedWordsRoad)
#include "TypedWordsRoad.moc"
