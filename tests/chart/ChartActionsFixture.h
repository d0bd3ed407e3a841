#pragma once
// A chart open on one admission of a fresh database, with the windows of later subsystems
// replaced by recorders, so a test sees what the buttons and launchers open and when.
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"

#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace testsupport {

class WindowRecorder {
public:
    WindowRecorder()
    {
        resetChartWindows();
        ChartWindows &w = chartWindows();
        auto note = [this](const QString &what) {
            log << what + (gStatBypass ? QStringLiteral(" STAT") : QString());
            if (duringEntry)
                duringEntry();
        };
        w.frmHtWt = [note] { note(QStringLiteral("frmHtWt")); };
        w.frmPharmacyRequest = [note](const QString &revenue) { note(QStringLiteral("frmPharmacyRequest ") + revenue); };
        w.frmPostDiet = [note] { note(QStringLiteral("frmPostDiet")); };
        w.frmDischargeMenu = [note] { note(QStringLiteral("frmDischargeMenu")); };
        w.frmHBPS = [note](bool caseRate) { note(caseRate ? QStringLiteral("frmHBPSCaseRate") : QStringLiteral("frmHBPS")); };
        w.frmNotificationforHemodialysis = [note](const Admission &a) {
            note(QStringLiteral("frmNotificationforHemodialysis %1 %2").arg(a.idNum, a.hospNum));
        };
        w.frmAdministeredMeds = [note] { note(QStringLiteral("frmAdministeredMeds")); };
        w.frmAssessmentClinical = [this, note](const ChargeWindowSetup &s) {
            setups << s;
            note(QStringLiteral("frmAssessmentClinical"));
        };
        w.frmDCRInstructionMedicationSheet = [note](bool newSheet, const Admission &a) {
            note((newSheet ? QStringLiteral("frmDCRInstructionMedicationSheetNew ") : QStringLiteral("frmDCRInstructionMedicationSheet ")) + a.idNum);
        };
        w.frmCSREntry = [note] { note(QStringLiteral("frmCSREntry")); };
        w.frmPHEntry = [note] { note(QStringLiteral("frmPHEntry")); };
        auto modeless = [this, note](const QString &name) {
            return [this, note, name](const ChargeWindowSetup &s) -> QWidget * {
                setups << s;
                note(name);
                auto window = std::make_unique<QWidget>();
                window->setWindowTitle(s.caption);
                window->show();
                windows.push_back(std::move(window));
                return windows.back().get();
            };
        };
        w.frmCharge = modeless(QStringLiteral("frmCharge"));
        w.frmCashAssessment = modeless(QStringLiteral("frmCashAssessment"));
    }
    ~WindowRecorder() { resetChartWindows(); }

    QStringList log;
    QList<ChargeWindowSetup> setups;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::function<void()> duringEntry; // runs inside every window as it opens
};

// Supervisor S001 (password "super", right "29") for the STAT bypass.
inline void addSupervisor(db::Connection &c)
{
    fixtures::addNurse(c, QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|29"), QStringLiteral("GARCIA"),
                       QStringLiteral("ELENA"), QStringLiteral("DIAZ"));
}

// Answers the open supervisor sign-in: S001 with the right password, or its Close button.
inline void answerSupervisorSignIn(frmSupervisorAccessCode &s, bool accept)
{
    if (!accept) {
        s.cmdOption_1->click();
        return;
    }
    s.txtUserID->setText(QStringLiteral("S001"));
    s.txtAccessCode->setText(QStringLiteral("super"));
    s.cmdOption_0->click();
}

// Opens the chart on `idNum` and waits for its header load.
inline frmFinal &openChart(const QString &hospNum = QStringLiteral("H1"), const QString &idNum = QStringLiteral("126001"))
{
    frmFinal &chart = frmFinal::instance();
    chart.openFor(hospNum, idNum, 0);
    if (!QTest::qWaitFor([&] { return !chart.Timer1->isActive(); }))
        QTest::qFail("the chart's header never loaded", __FILE__, __LINE__);
    return chart;
}

} // namespace testsupport
