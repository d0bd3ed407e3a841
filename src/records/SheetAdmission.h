#pragma once
// The admission a discharge sheet saves under: the one its plan tab read when the sheet was
// loaded, or, when the tab holds none for the sheet's number, the admission as it stands.
// DbError when there is no such admission or it cannot be read.
#include "foundation/admission/Admission.h"

class HomeCarePlanTab;

Admission SheetAdmission(const HomeCarePlanTab &plan, const QString &idNum);
