#pragma once
// Answers of the clinical assessment's remarks and specimen dialog, read by the assessment
// entry form for the line it opened the dialog for.
#include <QString>

// The line's remarks: one line, as typed; "" when none.
extern QString gAssessRemarks;
// The laboratory specimen chosen: "0" for an exam without one, "" when none was chosen.
extern QString gAssessSpecimenId;

void resetAssessmentAnswers();
