/*
 * Defines the assessment dialog's answers; after a reset both are empty, meaning no remarks and no
 * specimen chosen.
 */
#include "foundation/state/answers/AssessmentAnswers.h"

QString gAssessRemarks;
QString gAssessSpecimenId;

void resetAssessmentAnswers()
{
    gAssessRemarks.clear();
    gAssessSpecimenId.clear();
}
