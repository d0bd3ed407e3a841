#pragma once
// The module-level state of the shared module, named as the windows know it: one small
// header per topic in state/, each saying who writes it. A new piece of state goes into
// its topic's header and .cpp, and its reset into resetGlobals() (reset/ResetGlobals.h).
#include "foundation/state/answers/AssessmentAnswers.h"
#include "foundation/state/CdfFigures.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/ChartReload.h"
#include "foundation/state/Components.h"
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/ExamOrders.h"
#include "foundation/state/Notices.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/Receivable.h"
#include "foundation/state/ReportState.h"
#include "foundation/state/RequestGate.h"
#include "foundation/state/Results.h"
#include "foundation/state/RoomTransfer.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
