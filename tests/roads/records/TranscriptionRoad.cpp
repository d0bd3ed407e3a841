/*
 * Follows a nurse's transcription of a medicine order through the chart's pharmacy request menu,
 * then its revocation from the transcription notes list. Both tests nest modal handlers: the
 * menu's handler queues the transcription form's handler, which in the second test queues the
 * status list's, each before the click that opens that window. The first test leaves one PENDING
 * note for baby 126005 with an AS number. The second test runs after it, reuses the chart already
 * open, and depends on that note: it revokes the note and checks that a second revoke changes
 * nothing.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "requests/pharmacy/frmPharmacyRequest.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

using Modals = testsupport::ModalScript;

// A nurse transcribes a doctor's medicine order for a baby from the chart's pharmacy menu.
class TranscriptionRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void transcribedFromThePharmacyMenu()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126005"));
        QVERIFY(chart);
        Modals &modals = m_road->modals();
        QString admission;
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmTranscription", [&](QDialog &form) {
                // Captured so that, once the windows close, the test can check that the form
                // opened on this baby.
                admission = form.findChild<QLineEdit *>(QStringLiteral("txtId"))->text();
                // Four cells of the entry are filled in turn, starting with item 10005, which the
                // saved note must hold.
                roads::Road::typeInEntry(form, {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QStringLiteral("FOR FEVER")});
                m_road->boxes().ok(QStringLiteral("Transcription successfully saved."));
                // The success box is queued first; saving must answer it and close the form.
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdMedOption_0")));
                QVERIFY(!form.isVisible());
            });
            // the nurse may request: the menu offers the transcription on top
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_0")));
            // cmdRequest_2 leaves the menu, so the chart's click below can return.
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        // The chart's pharmacy request button opens the menu whose handler is queued above.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(admission.trimmed(), QStringLiteral("126005"));
        const db::Recordset notes = m_road->conn().Query(
            QStringLiteral("SELECT ItemID, Quantity, TranscriptionNum FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = '126005'"));
        QCOMPARE(notes.RecordCount(), 1);
        QCOMPARE(notes["ItemID"].text(), QStringLiteral("10005"));
        // The AS prefix checked here is the one the revoke prompt in the second test quotes.
        QVERIFY(notes["TranscriptionNum"].text().startsWith(QLatin1String("AS")));

        // the central supply menu has no transcription
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            // No frmTranscription handler is queued, so this call must open nothing from the
            // central supply menu.
            qobject_cast<frmPharmacyRequest *>(&menu)->cmdRequest_Click(0);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_2")));
        QCOMPARE(modals.pending(), 0);
    }

    // The note just written, revoked from the form's list of transcription notes and still
    // picked after the list was read again; a second revoke of it is refused in its status's
    // words and changes nothing.
    void revokedFromTheList()
    {
        // Takes the chart still open from the previous test rather than opening it again.
        frmFinal &chart = frmFinal::instance();
        Modals &modals = m_road->modals();
        QString shown;
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmTranscription", [&](QDialog &form) {
                modals.expect("frmTranscriptionStatus", [&](QDialog &list) {
                    auto *grid = list.findChild<ui::FlexGrid *>(QStringLiteral("MSHFlexAssess"));
                    QVERIFY(grid && grid->isEnabled());
                    const int row = roads::Road::findRow(*grid, QStringLiteral("10005"));
                    QVERIFY(row > 0);
                    // PENDING must sit on the item's own row, so the revoke acts on a pending
                    // note.
                    QVERIFY(roads::Road::findRow(*grid, QStringLiteral("PENDING")) == row);
                    // Both boxes are matched by part of their text: the prompt by its start, which
                    // reaches the AS number, and the result by its ending with the item.
                    m_road->boxes()
                        .yes(QStringLiteral("Are you sure you want to revoke Transcription AS"))
                        .ok(QStringLiteral(", item 10005 revoked."));
                    // The double-click asks, revokes and reads the list again, all before it
                    // returns.
                    roads::Road::doubleClick(*grid, row, 2);
                    QCOMPARE(m_road->boxes().pending(), 0);
                    const int again = roads::Road::findRow(*grid, QStringLiteral("10005"));
                    QVERIFY(again > 0);
                    // The second attempt below relies on the same note still being picked after
                    // the reload.
                    QCOMPARE(grid->Row(), again);
                    QCOMPARE(roads::Road::findRow(*grid, QStringLiteral("REVOKED")), again);
                    m_road->boxes().ok(QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED."));
                    // A single click and cmdOption_0 make the second attempt; only the refusal box
                    // may appear.
                    roads::Road::clickCell(*grid, again, 2);
                    QVERIFY(roads::Road::click(list, QStringLiteral("cmdOption_0")));
                    QCOMPARE(m_road->boxes().pending(), 0);
                    // The last column holds the status; it is kept so it can be checked after the
                    // windows close.
                    shown = grid->TextMatrix(again, grid->Cols() - 1).trimmed();
                    QVERIFY(roads::Road::click(list, QStringLiteral("cmdOption_1")));
                });
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdListTranscription")));
                QCOMPARE(modals.pending(), 0);
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdMedOption_1")));
            });
            // the menu's transcription button is created hidden: its command is the only way in
            qobject_cast<frmPharmacyRequest *>(&menu)->cmdRequest_Click(0);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(chart, QStringLiteral("cmdNextPatient_1")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(shown, QStringLiteral("REVOKED"));
        const db::Recordset notes = m_road->conn().Query(
            QStringLiteral("SELECT Status FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = '126005'"));
        // Still exactly one note, now REVOKED, so the refused second revoke wrote nothing more.
        QCOMPARE(notes.RecordCount(), 1);
        QCOMPARE(notes["Status"].text().trimmed(), QStringLiteral("REVOKED"));
    }
};

NURSERY_TEST(TranscriptionRoad)
#include "TranscriptionRoad.moc"
