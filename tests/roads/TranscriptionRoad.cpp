/*
 * A road test: the nurse opens baby 126005's chart, opens the pharmacy menu from it, transcribes
 * an order in the entry window and saves it, and the road reads back the one transcription row
 * written. The scripted answers nest: the menu's answer scripts the transcription form before the
 * click that shows it. The form's answer scripts the save's box before the click that shows that
 * box. The chart's second menu button then opens a menu where no transcription form is scripted.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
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
                admission = form.findChild<QLineEdit *>(QStringLiteral("txtId"))->text();
                roads::Road::typeInEntry(form, {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QStringLiteral("FOR FEVER")});
                // Scripted before the save's click; an unscripted box would fail the road.
                m_road->boxes().ok(QStringLiteral("Transcription successfully saved."));
                QVERIFY(roads::Road::click(form, QStringLiteral("cmdMedOption_0")));
                QVERIFY(!form.isVisible());
            });
            // the nurse may request: the menu offers the transcription on top
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_0")));
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_1")));
        // Both forms were shown, so no scripted answer is left waiting.
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(admission.trimmed(), QStringLiteral("126005"));
        const db::Recordset notes = m_road->conn().Query(
            QStringLiteral("SELECT ItemID, Quantity, TranscriptionNum FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = '126005'"));
        QCOMPARE(notes.RecordCount(), 1);
        QCOMPARE(notes["ItemID"].text(), QStringLiteral("10005"));
        QVERIFY(notes["TranscriptionNum"].text().startsWith(QLatin1String("AS")));

        // the central supply menu has no transcription
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            // No frmTranscription is scripted in this answer, so a transcription form opened by
            // this choice would fail the road.
            qobject_cast<frmPharmacyRequest *>(&menu)->cmdRequest_Click(0);
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_2")));
        QCOMPARE(modals.pending(), 0);
    }
};

NURSERY_TEST(TranscriptionRoad)
#include "TranscriptionRoad.moc"
