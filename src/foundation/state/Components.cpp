/*
 * Holds the program's shared component pointers and typed accessors over them. Every pointer
 * starts null and is set elsewhere. The accessors cast a slot to its concrete class with
 * dynamic_cast, which gives nullptr when the slot is empty or holds another type. patientSearch
 * and drugItem throw db::DbError instead, so their callers need no null check. DrugComponent
 * copies gAllowZeroOnHand into the drug item on every call, so a later settings load reaches the
 * item the next time it is asked for.
 */
#include "foundation/state/Components.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "components/drugs/IssuedMedicines.h"
#include "components/search/PatientInfo.h"
#include "components/search/PatientSearch.h"
#include "components/search/ICDCodeSearch.h"
#include "foundation/state/Settings.h"
#include "platform/db/DbError.h"

components::clsCurrentuser *gCurrentUser = nullptr;
components::clsPatientSearch *gPatientSearch = nullptr;
components::Component *gDrugList = nullptr;
components::Component *gDrug = nullptr;
components::Component *gSupplyList = nullptr;
components::Component *gLabResultViewer = nullptr;
components::Component *gKeyPress = nullptr;
components::Component *gCodeSearch = nullptr;
components::Component *gICDSearch = nullptr;
components::clsNurseActivity *gNurseRequests = nullptr;
components::clsNurseActivity *gNurseResults = nullptr;
components::clsNurseActivity *gNurseConfinementResults = nullptr;
components::clsNurseActivity *gNurseConfinement = nullptr;
components::Component *gChargeSlipList = nullptr;
components::Component *gIssuedMedicines = nullptr;
components::Component *gPatientInfo = nullptr;
QObject *gCF4 = nullptr;

QString loggedInEmployeeCode()
{
    // Trimmed so that padded codes compare equal; an empty QString when no user object exists yet.
    return gCurrentUser ? gCurrentUser->EmployeeCode.trimmed() : QString();
}

components::clsPatientSearch &patientSearch()
{
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    return *gPatientSearch;
}

// dynamic_cast of a null pointer yields nullptr, so these return nullptr before start-up as well
// as when the slot holds some other component type.
components::clsCodeSearch *CodeSearch() { return dynamic_cast<components::clsCodeSearch *>(gCodeSearch); }
components::clsICDCodeSearch *ICDSearch() { return dynamic_cast<components::clsICDCodeSearch *>(gICDSearch); }
components::clsDrug *DrugComponent()
{
    auto *drug = dynamic_cast<components::clsDrug *>(gDrug);
    // Only when the cast succeeded; the setting is reapplied on each call rather than once at
    // start-up.
    if (drug)
        drug->Drug().LimitToOnHand = gAllowZeroOnHand;
    return drug;
}

components::DrugItem &drugItem()
{
    components::clsDrug *d = DrugComponent();
    // Null covers both an unset gDrug and a gDrug that is not a clsDrug.
    if (!d)
        throw db::DbError(db::DbError::General, QStringLiteral("The drug component is not started."));
    return d->Drug();
}
components::clsIssuedMedicines *IssuedMedicines() { return dynamic_cast<components::clsIssuedMedicines *>(gIssuedMedicines); }
components::clsPatient *PatientInfo() { return dynamic_cast<components::clsPatient *>(gPatientInfo); }
components::clsListDrugs *DrugList() { return dynamic_cast<components::clsListDrugs *>(gDrugList); }
components::clsListDrugs *SupplyList() { return dynamic_cast<components::clsListDrugs *>(gSupplyList); }
