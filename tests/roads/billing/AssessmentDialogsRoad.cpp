/*
 * Checks the clinical assessment's dialogs on a demo hospital whose setup makes the save ask for a
 * requesting doctor. psiLine drives an oxygen line through the remarks, PSI question and
 * tank-reading dialogs, then checks the grid row they leave. The test slot saves that line through
 * the doctor dialog, the sign-in and the slip, then reads the saved line back with kLines and its
 * readings from tbOxygenMonitoring. Each modal or box answer is queued before the typing or click
 * that raises it, so its handler is waiting when the dialog opens.
 */
#include "billing/assessment/frmAssessmentClinical.h"
#include "chart/frmFinal.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/billing/ClinicalAssessmentSteps.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using roads::typeIn;

// The test reads columns by position (0 RefNum, 1 ItemID, 2 Quantity, 3 Amount, 4 RequestDocCode)
// and takes the last row by RefNum as the line just saved.
const QString kLines = QStringLiteral("SELECT A.RefNum, A.ItemID, A.Quantity, A.Amount, A.RequestDocCode FROM BILLING.tbCashAssessment A "
                                      "WHERE A.IDNum = '126003' AND A.AssessType = 'NU' AND A.RevenueID = 'OX' ORDER BY A.RefNum");

} // namespace

// The dialogs of the clinical assessment, on a hospital whose save asks the requesting doctor:
// a PSI oxygen line priced by the reading of its tank, and the doctor named before the sign-in.
class AssessmentDialogsRoad : public roads::RoadTest {
    Q_OBJECT
public:
    AssessmentDialogsRoad()
        : RoadTest([](db::Connection &c) {
              // The test's doctor dialog depends on this setup row being present when the road
              // starts.
              c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('ClinAssessRequireDx', '1', '1')"));
          })
    {
    }

private:
    void inTheForm(const std::function<void(frmAssessmentClinical &)> &act) { roads::inClinicalAssessment(*m_road, act); }

    // Tank 300 last read at 120: the reading goes on from there. A last reading above it is
    // refused in words and the nurse types it again.
    void psiLine(frmAssessmentClinical &f)
    {
        // Typing the department code opens the remarks dialog, so its answer must be queued before
        // "ox" is typed.
        m_road->modals().expect("frmClinicalAssessmentRemarks", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); });
        typeIn(f, QStringLiteral("ox"));
        typeIn(f, QStringLiteral("OX001"));
        // Only a yes here leads on to frmPSIReading, queued next.
        m_road->boxes().yes(QStringLiteral("Is this a PSI Oxygen?"));
        m_road->modals().expect("frmPSIReading", [this](QDialog &d) {
            QVERIFY(roads::Road::type(d, QStringLiteral("txtTank"), QStringLiteral("300")));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            auto *initial = d.findChild<QLineEdit *>(QStringLiteral("txtInitial"));
            auto *last = d.findChild<QLineEdit *>(QStringLiteral("txtLast"));
            QVERIFY(initial && last);
            // The initial reading is not typed: entering tank 300 fills it with that tank's last
            // reading, 120.
            QCOMPARE(initial->text(), QStringLiteral("120"));
            // 150 is above the initial 120, so Return on it must raise this box; the pending count
            // of zero proves it came.
            m_road->boxes().ok(QStringLiteral("INVALID Last Reading! It should be < Initial Reading"));
            QVERIFY(roads::Road::type(d, QStringLiteral("txtLast"), QStringLiteral("150")));
            QTest::keyClick(last, Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            // Ctrl+A selects the refused 150 so that "20" replaces it instead of being appended.
            QTest::keyClick(last, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(last, QStringLiteral("20"));
            QTest::keyClick(last, Qt::Key_Return);
            auto *save = d.findChild<QWidget *>(QStringLiteral("lblExit1"));
            QVERIFY(save);
            QTest::mouseClick(save, Qt::LeftButton);
        });
        typeIn(f, QStringLiteral("1"));
        QCOMPARE(m_road->modals().pending(), 0);
        // Quantity 100 is the drop from the initial 120 to the last reading 20.
        QCOMPARE(f.cell(1, "Quantity").trimmed(), QStringLiteral("100"));
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("2.5"));
        QCOMPARE(f.cell(1, "PSIFlag"), QStringLiteral("1"));
        QCOMPARE(f.cell(1, "TankNum"), QStringLiteral("300"));
    }

    // Taken before the entry, so the save can be checked as adding exactly one line.
    int savedLines() { return int(m_road->conn().Query(kLines).rows().size()); }

private slots:
    // The doctor dialog proposes the baby's attending doctor; an emptied code is refused in
    // words and the dialog stays; another code typed names its doctor, and the line is saved
    // with him and with its tank's reading.
    void psiLineSavedWithTheRequestingDoctor()
    {
        const int before = savedLines();
        QString proposed;
        inTheForm([&](frmAssessmentClinical &f) {
            psiLine(f);
            m_road->modals().expect("frmRequestingDoctor", [&](QDialog &d) {
                auto &doctor = static_cast<frmRequestingDoctor &>(d);
                // Read before the field is cleared; it must be the attending doctor, D001.
                proposed = doctor.txtRequestingDoctor[1]->text();
                doctor.txtRequestingDoctor[1]->setFocus();
                QTest::keyClick(doctor.txtRequestingDoctor[1], Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(doctor.txtRequestingDoctor[1], Qt::Key_Delete);
                m_road->boxes().ok(QStringLiteral("Please provide requesting doctor."));
                // With the code emptied, the click raises the box queued above instead of closing
                // the dialog.
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption")));
                QVERIFY(d.isVisible());
                // Typed in lower case; the saved RequestDocCode is checked as D002, and Return
                // must fill the doctor's name field.
                QTest::keyClicks(doctor.txtRequestingDoctor[1], QStringLiteral("d002"));
                QTest::keyClick(doctor.txtRequestingDoctor[1], Qt::Key_Return);
                QVERIFY(!doctor.txtRequestingDoctor[0]->text().isEmpty());
                // the doctor given, the save asks with the baby and the lines
                m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
                // This second click passes the doctor check and goes on to the verify question
                // queued just above.
                QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption")));
            });
            // The sign-in and the slip viewer come only after the doctor dialog closes; the viewer
            // is closed with Escape.
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->modals().esc("frmReportMedicationsheet");
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            QCOMPARE(m_road->modals().pending(), 0);
            // A written save leaves the entry grid's first row empty.
            QVERIFY(f.cell(1, "Item").isEmpty());
        });
        QCOMPARE(proposed, QStringLiteral("D001"));
        const db::Recordset saved = m_road->conn().Query(kLines);
        QCOMPARE(int(saved.rows().size()), before + 1);
        const QVariantList line = saved.rows().back();
        QCOMPARE(line[1].toString(), QStringLiteral("OX001"));
        QCOMPARE(line[2].toDouble(), 100.0);
        QCOMPARE(line[3].toDouble(), 2.5);
        QCOMPARE(line[4].toString().trimmed(), QStringLiteral("D002"));
        // The tank readings are kept in their own table, keyed by the saved line's RefNum.
        const db::Recordset tank = m_road->conn().Query(
            QStringLiteral("SELECT InitialReading, LastReading FROM STATION.tbOxygenMonitoring WHERE RefNum = ?"), {line[0]});
        QVERIFY(!tank.IsEOF());
        QCOMPARE(tank["InitialReading"].toDouble(), 120.0);
        QCOMPARE(tank["LastReading"].toDouble(), 20.0);
    }
};

NURSERY_TEST(AssessmentDialogsRoad)
#include "AssessmentDialogsRoad.moc"
