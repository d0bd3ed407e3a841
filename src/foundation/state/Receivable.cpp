/*
 * Defines the receivable window's patient. resetReceivable empties all five fields and leaves the
 * ward list's current patient untouched.
 */
#include "foundation/state/Receivable.h"

QString gReceivableHospNum;
QString gReceivableIdNum;
QString gReceivableMembership;
QString gReceivableCompany;
QString gReceivableAdmType;

void resetReceivable()
{
    for (QString *s : {&gReceivableHospNum, &gReceivableIdNum, &gReceivableMembership, &gReceivableCompany, &gReceivableAdmType})
        s->clear();
}
