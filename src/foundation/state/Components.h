#pragma once
// The hospital components. Written by the main window (shell/mdiOrMenu), which owns them
// from start-up to exit; resetGlobals() leaves them alone.
class QObject;
class QString;
namespace components {
class Component;
class clsCodeSearch;
class clsICDCodeSearch;
class clsDrug;
class DrugItem;
class clsListDrugs;
class clsCurrentuser;
class clsPatientSearch;
class clsNurseActivity;
class clsIssuedMedicines;
class clsPatient;
} // namespace components

extern components::clsCurrentuser *gCurrentUser;
extern components::clsPatientSearch *gPatientSearch;
extern components::Component *gDrugList;
extern components::Component *gDrug;
extern components::Component *gSupplyList;
extern components::Component *gLabResultViewer;
extern components::Component *gKeyPress;
extern components::Component *gCodeSearch;
extern components::Component *gICDSearch;
extern components::clsNurseActivity *gNurseRequests;
extern components::clsNurseActivity *gNurseResults;
extern components::clsNurseActivity *gNurseConfinementResults;
extern components::clsNurseActivity *gNurseConfinement;
extern components::Component *gChargeSlipList;
extern components::Component *gIssuedMedicines;
extern components::Component *gPatientInfo;
extern QObject *gCF4;

// The employee code of the nurse logged in, trimmed; "" before anyone logs in.
QString loggedInEmployeeCode();
// The patient component the program started with; DbError when it was not started.
components::clsPatientSearch &patientSearch();
// gCodeSearch as the code-search component it is; nullptr before start-up has created it.
components::clsCodeSearch *CodeSearch();
// gICDSearch as the diagnosis-code component it is; nullptr before start-up has created it.
components::clsICDCodeSearch *ICDSearch();
// gDrug, gDrugList and gSupplyList as the components they are; nullptr before start-up. The
// drug component comes with gAllowZeroOnHand handed over, so its stock rule follows the setting.
components::clsDrug *DrugComponent();
// The drug component's item, as DrugComponent() hands it over; DbError when it was not started.
components::DrugItem &drugItem();
components::clsListDrugs *DrugList();
// gIssuedMedicines and gPatientInfo as the components they are; nullptr before start-up.
components::clsIssuedMedicines *IssuedMedicines();
components::clsPatient *PatientInfo();
components::clsListDrugs *SupplyList();
