/*
 * Returns each topic of shared program state to its start-up value by calling that topic's own
 * reset in turn. The server date and gParameters are cleared by assigning fresh empty values, and
 * every chart reload flag is set to false.
 */
#include "foundation/reset/ResetGlobals.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"

void resetGlobals()
{
    resetSession();
    gServerDate = QDateTime();
    resetCurrentPatient();
    resetSignInAnswers();
    resetChartAdmission();
    setAllChartReloadFlags(false);
    resetOrderAnswers();
    resetChargeAnswers();
    resetAssessmentAnswers();
    resetCdfFigures();
    resetExamOrders();
    resetHospitalSettings();
    gParameters() = clsParameters();
    resetReportGlobals();
    resetCurrentChart();
    resetRequestGateState();
    resetNotices();
    resetRoomTransfer();
    resetResultsState();
    resetReceivable();
}
