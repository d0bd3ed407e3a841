/*
 * Builds the request menu's five buttons at fixed twip positions, then relabels and moves them in
 * Form_Load whenever SetRevenue picks medicines or supplies. Each time the menu becomes active the
 * hospital settings are reloaded and the returns button's state is worked out again. Each press of
 * the entry button asks ChosenEntryWindow which entry class to open, so a changed parameter takes
 * effect at the next press. For pharmacy, the entry window is created only by the openEntry
 * callback handed to gate::Run; supplies go to the chart's own hook instead.
 */
#include "requests/pharmacy/frmPharmacyRequest.h"
#include "records/returns/frmReturn.h"
#include "records/transcription/frmTranscription.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/OpenWindow.h"
#include "foundation/SharedConnection.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/pharmacy/frmPHEntrywithDosage.h"
#include "requests/pharmacy/frmPHEntrywithRouting.h"
#include "requests/pharmacy/frmRequestReprint.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// Buttons' design tops in twips; the print setting swaps those of Close and Reprint.
constexpr int kTops[5] = {480, 480, 1560, 1020, 2100};
// The frame's borders, which Qt keeps outside the window's own height.
constexpr int kFrameTwips = 105;

// Creates the chosen entry window and runs it modally; the unique_ptr destroys it when exec
// returns. Each of the three enumerators has a case, so w is set before exec.
void showEntry(frmPharmacyRequest::EntryWindow window)
{
    std::unique_ptr<frmPHEntry> w;
    switch (window) {
    case frmPharmacyRequest::EntryWindow::Dosage: w = std::make_unique<frmPHEntrywithDosage>(); break;
    case frmPharmacyRequest::EntryWindow::Route: w = std::make_unique<frmPHEntrywithRouting>(); break;
    case frmPharmacyRequest::EntryWindow::Base: w = std::make_unique<frmPHEntry>(); break;
    }
    w->exec();
}

} // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    setWindowTitle(QStringLiteral("Pharmacy Request"));
    // Design positions are in twips; these convert them to pixels for this widget's screen.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    lblPharmacy = new QLabel(QStringLiteral("Pharmacy Request Entry"), this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    QFont bold = lblPharmacy->font();
    bold.setBold(true);
    lblPharmacy->setFont(bold);
    lblPharmacy->setGeometry(x(120), y(120), x(2475), y(300));
    const QString captions[5] = {QStringLiteral("Transcription Request Entry"), QStringLiteral("Charge Request Entry"),
                                 QStringLiteral("Close"), QStringLiteral("Post Returned Medicines"),
                                 QStringLiteral("Reprint Request Forms")};
    const char *names[5] = {"cmdRequest_0", "cmdRequest_1", "cmdRequest_2", "cmdRequest_3", "cmdRequest_4"};
    // Each button's click passes its own index, captured by value, to cmdRequest_Click, which
    // picks the action by that index.
    for (int i = 0; i < 5; ++i) {
        cmdRequest[i] = ui::button(this, names[i], captions[i]);
        cmdRequest[i]->setGeometry(x(120), y(kTops[i]), x(2475), y(435));
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    // Transcription starts hidden and disabled; Form_Load shows it only for a pharmacy user who
    // holds the request right.
    cmdRequest[0]->hide();
    cmdRequest[0]->setEnabled(false);
    setCancelButton(cmdRequest[2]);
}

// Form_Load runs here rather than at show time, so the captions and layout follow the last revenue
// set; any value but "PH" gets the supplies captions.
void frmPharmacyRequest::SetRevenue(const QString &revenue)
{
    m_revenue = revenue;
    Form_Load();
}

void frmPharmacyRequest::Form_Load()
{
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    lblPharmacy->setText(pharmacy() ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
    cmdRequest[3]->setText(pharmacy() ? QStringLiteral("Post Returned Medicines") : QStringLiteral("Post Returned Supplies"));
    // The print setting is read at each load and decides both whether Reprint is shown and where
    // it sits relative to Close.
    const bool print = gPrintPHCSRequest;
    // Transcription is a pharmacy request: offered, on top, to a nurse who may request.
    bool transcribe = false;
    // A failed right check leaves transcribe false after the notice, so the menu still opens, only
    // without transcription.
    try {
        transcribe = pharmacy() && CheckUserRight(rights::Requests);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Worked example: with transcription, shift = 1020 − 480 = 540 twips, so Charge moves from 480
    // to 1020 under the transcription button at 480, Returns from 1020 to 1560, and the lower
    // buttons and the height grow by 540 too.
    const int shift = transcribe ? kTops[3] - kTops[1] : 0;
    cmdRequest[0]->setVisible(transcribe);
    cmdRequest[0]->setEnabled(transcribe);
    cmdRequest[1]->move(x(120), y(kTops[1] + shift));
    cmdRequest[3]->move(x(120), y(kTops[3] + shift));
    // Printing on: Close takes Reprint's 2100 and Reprint takes Close's 1560, putting Reprint
    // above Close; printing off: each keeps its own design top.
    cmdRequest[2]->move(x(120), y((print ? kTops[4] : kTops[2]) + shift));
    cmdRequest[4]->move(x(120), y((print ? kTops[2] : kTops[4]) + shift));
    // heights of the whole frame; without printing the reprint button lies past the lower edge,
    // hidden so that Tab cannot reach it either
    setFixedSize(x(2835), y((print ? 2760 : 2205) + shift - kFrameTwips));
    cmdRequest[4]->setVisible(print);
}

// The base class handles the event first; each WindowActivate then reruns Form_Activate, and the
// base class's answer is returned unchanged.
bool frmPharmacyRequest::event(QEvent *e)
{
    const bool handled = ui::Dialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmPharmacyRequest::Form_Activate()
{
    // a failed reload keeps the settings in force
    LoadHospitalSettings(SharedConnection());
    // Returns can be posted when the nursery setting allows it, or, for supplies only, when
    // request printing is on; otherwise the button is disabled.
    cmdRequest[3]->setEnabled(gIsAllowPostReturnMedicinesInNursery
                              || (m_revenue == QLatin1String("CS") && gPrintPHCSRequest));
}

// Nothing is cached: the parameters are read at every call, so a change shows at the next press
// without reopening the menu.
frmPharmacyRequest::EntryWindow frmPharmacyRequest::ChosenEntryWindow()
{
    if (gParameters().NurseShowDosage())
        return EntryWindow::Dosage;
    if (gParameters().NurseShowRoute())
        return EntryWindow::Route;
    return EntryWindow::Base;
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    try {
        const EntryWindow window = ChosenEntryWindow();
        switch (index) {
        // The transcription window opens only for pharmacy; for supplies the press does nothing.
        case 0:
            if (pharmacy()) {
                frmTranscription transcription(this);
                transcription.exec();
            }
            break;
        case 1:
            if (pharmacy())
                PharmacyGate(window);
            else
                chartHooks().centralSupplyRequest();
            break;
        case 2: reject(); break;
        case 3: {
            // Returns open for the chart's admission, in supplies mode whenever the revenue is not
            // "PH".
            frmReturn returns(this);
            returns.setisCSRMode(!pharmacy());
            returns.setPatientID(gCurrentChart.admission.idNum);
            returns.setReturnOrAdjustment(1);
            returns.exec();
            break;
        }
        case 4: {
            frmRequestReprint reprint(this);
            // The reprint window gets "CS" for every revenue other than "PH", matching the menu's
            // own pharmacy test.
            reprint.setRevenueID(pharmacy() ? QStringLiteral("PH") : QStringLiteral("CS"));
            reprint.exec();
            break;
        }
        default: break;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Describes the pharmacy gate as data (four listed steps, the department's code, the words for its
// messages, a flag reader and the entry callback) and hands it to gate::Run with the chart's
// admission number and patient name.
void frmPharmacyRequest::PharmacyGate(EntryWindow window)
{
    gate::Entry e;
    e.steps = {{gate::StepKind::ClosedAccount}, {gate::StepKind::Clearance}, {gate::StepKind::FinalOrder},
               {gate::StepKind::CashBasis}};
    e.departmentCode = QStringLiteral("PH");
    e.departmentWords = QStringLiteral("Pharmacy");
    e.chargeWords = QStringLiteral("Pharmacy Charges");
    // The flag reader throws a db::DbError when the patient search component is absent, rather
    // than dereferencing a null pointer.
    e.departmentFlag = [] {
        if (!gPatientSearch)
            throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
        return gPatientSearch->Admission.OkeyPH();
    };
    e.proceedQuestion = QStringLiteral("Do you want to proceed?");
    // The window is captured by value, so the entry that opens is the one chosen at this press.
    e.openEntry = [window] { showEntry(window); };
    gate::Run(e, gCurrentChart.admission.idNum, gCurrentChart.patientName);
}
