/*
 * Flattens an assessment line into the positional list the stored procedure takes.
 */
#include "billing/AssessmentLine.h"

QVariantList AssessmentLine::values() const
{
    return {hospNum, idNum,    patient,    entryTime, item,    quantity.toString(), number,          amount.toString(),
            user,    dept,     doctorCode, doctorName, remarks, specimen,            price.toString()};
}
