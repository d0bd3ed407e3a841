#pragma once
// What the exam request helpers (exams/ExamRequestHelpers) keep between calls. The chart's
// set-up writes the two halves of the pending notice; GetLabExamSpecimen the specimen;
// LoadPatientTags (and the exam remarks dialog) the transplant and dialysis codes.
#include <QString>

extern QString gDuplicateExamMsg1; // "The same exam had been requested at..."
extern QString gDuplicateExamMsg2; // "   and it is pending."
extern QString gSpecimenId;        // a code, "0" for none, "" when several to choose from
extern bool gMultipleSpecimens;
extern QString gTransplantId;      // "0" non-transplant, "1" transplant
extern QString gDialysisId;        // "0" none, "1" pre-dialysis, "2" post-dialysis
extern QString gTransplantLabel;   // "Non_Transplant" or "Transplant"
extern QString gDialysisLabel;     // "None", "Pre-Dialysis" or "Post-Dialysis"

void resetExamOrders();
