/*
 * Defines two global assessment strings, remarks and specimen id; reset empties both.
 */
#include "foundation/state/AssessmentAnswers.h"

QString gAssessRemarks;
QString gAssessSpecimenId;

void resetAssessmentAnswers()
{
    gAssessRemarks.clear();
    gAssessSpecimenId.clear();
}
