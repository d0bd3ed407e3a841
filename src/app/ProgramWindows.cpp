#include "app/ProgramWindows.h"
#include "chart/RequestWindows.h"
#include "components/HospitalComponents.h"
#include "shell/menu/BillingMenuWindows.h"
#include "shell/menu/DischargeMenuWindows.h"
#include "shell/menu/RecordMenuWindows.h"
#include "shell/menu/RequestMenuWindows.h"
#include "shell/menu/ResultsMenuWindows.h"
#include "shell/newborn/NewBornWindows.h"

void installProgram()
{
    components::addHospitalComponents();
    installNewBornWindows();
    installRequestWindows();
    installRequestMenuWindows();
    installBillingMenuWindows();
    installDischargeMenuWindows();
    installRecordMenuWindows();
    installResultsMenuWindows();
}
