// The cash-basis gating of the chart's exam lists and action buttons
// (frmFinal::ApplyCashBasisGating).
#include "chart/frmFinal.h"
#include "chart/ChartActions.h"
#include "chart/orders/SendRequestsTab.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/state/Settings.h"
#include "platform/ui/TickList.h"

#include <QPushButton>

void frmFinal::ApplyCashBasisGating()
{
    QPushButton *const *buttons = actions->cmdNextPatient;
    QPushButton *clinicalAssessment = buttons[11];
    if (gIsAllowClinicalAssessmentWithoutValidation) {
        clinicalAssessment->setEnabled(true);
        return;
    }
    clinicalAssessment->setEnabled(false);
    // the header's load read the flags a moment ago
    const components::AdmissionRecord &admission = gPatientSearch->Admission;
    const SendRequestsTab &tab = *sendRequests;
    struct Row {
        const char *department;
        QWidget *shut;    // disabled under cash basis
        QWidget *open[2]; // enabled otherwise
    };
    const Row rows[] = {
        {"LAB", tab.lstListLaboratory, {tab.lstListLaboratory, tab.cmdLabMore}},
        {"XRAY", tab.lstListXray, {tab.lstListXray, tab.cmdXrayMore}},
        {"US", tab.lstListUltra, {tab.lstListUltra, tab.cmdUltraMore}},
        {"PH", nullptr, {buttons[1], nullptr}},
        {"CS", nullptr, {buttons[2], nullptr}},
        {"CT", nullptr, {nullptr, nullptr}},
        {"PT", nullptr, {nullptr, nullptr}},
        {"HS", nullptr, {nullptr, nullptr}},
        {"RTS", nullptr, {nullptr, nullptr}},
        {"NU", nullptr, {nullptr, nullptr}},
    };
    // A flag without a value opens its row here; the request gate still reads it as cash
    // basis when the nurse clicks.
    for (const Row &row : rows) {
        if (admission.OkeyState(QLatin1String(row.department)) == false) {
            if (row.shut)
                row.shut->setEnabled(false);
            clinicalAssessment->setEnabled(true);
        } else {
            for (QWidget *w : row.open)
                if (w)
                    w->setEnabled(true);
        }
    }
}
