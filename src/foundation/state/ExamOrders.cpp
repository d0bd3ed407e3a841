/*
 * Defines the values the exam request helpers keep between calls. resetExamOrders empties every
 * string and clears the several-specimens flag.
 */
#include "foundation/state/ExamOrders.h"

QString gDuplicateExamMsg1;
QString gDuplicateExamMsg2;
QString gSpecimenId;
bool gMultipleSpecimens = false;
QString gTransplantId;
QString gDialysisId;
QString gTransplantLabel;
QString gDialysisLabel;

void resetExamOrders()
{
    for (QString *t : {&gDuplicateExamMsg1, &gDuplicateExamMsg2, &gSpecimenId, &gTransplantId, &gDialysisId,
                       &gTransplantLabel, &gDialysisLabel})
        t->clear();
    gMultipleSpecimens = false;
}
