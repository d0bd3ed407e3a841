/*
 * Fills the Registry singleton with a factory for each ProgID the hospital windows ask for. Every
 * factory makes a new object on each call. The two drug pick lists get separate ProgIDs because
 * clsListGeneric replaces only the window that clsListDrugs shows. Any ProgID in the closing loop
 * is registered with a Component subclass that has no members of its own.
 */
#include "components/hospital/HospitalComponents.h"
#include "components/search/CodeSearch.h"
#include "components/Confinement.h"
#include "components/CurrentUser.h"
#include "components/requests/NurseRequests.h"
#include "components/requests/NurseResults.h"
#include "components/drugs/Drug.h"
#include "components/search/ICDCodeSearch.h"
#include "components/drugs/DrugList.h"
#include "components/drugs/IssuedMedicines.h"
#include "components/KeyPress.h"
#include "components/requests/LabResultViewer.h"
#include "components/search/PatientInfo.h"
#include "components/search/PatientSearch.h"
#include "components/Registry.h"

namespace components {

void addHospitalComponents()
{
    Registry &r = Registry::instance();
    // Each ProgID is registered exactly as it stands, paired with a lambda that returns a freshly
    // made object of its class.
    r.add(QStringLiteral("Tavrel_User.clsCurrentuser"), [] { return std::make_unique<clsCurrentuser>(); });
    r.add(QStringLiteral("Porlind.clsPatientSearch"), [] { return std::make_unique<clsPatientSearch>(); });
    r.add(QStringLiteral("Ombrix.clsCodeSearch"), [] { return std::make_unique<clsCodeSearch>(); });
    r.add(QStringLiteral("Trasken.clsRequest"), [] { return std::make_unique<clsRequest>(); });
    r.add(QStringLiteral("Trasken.clsResults"), [] { return std::make_unique<clsResults>(); });
    r.add(QStringLiteral("Trasken.clsConfinement"), [] { return std::make_unique<clsConfinement>(); });
    r.add(QStringLiteral("Trasken.clsConfinementResults"), [] { return std::make_unique<clsConfinementResults>(); });
    r.add(QStringLiteral("Quorvel.clsListDrugs"), [] { return std::make_unique<clsListDrugs>(); });
    // This ProgID lists items by generic name; it differs from the entry above only in its show().
    r.add(QStringLiteral("Ilsabek.clsListGeneric"), [] { return std::make_unique<clsListGeneric>(); });
    r.add(QStringLiteral("Vantrope.clsDrug"), [] { return std::make_unique<clsDrug>(); });
    r.add(QStringLiteral("Kelmora.KeyPress"), [] { return std::make_unique<clsKeyPress>(); });
    r.add(QStringLiteral("Sorbeth.Labresultviewer"), [] { return std::make_unique<clsLabResultViewer>(); });
    r.add(QStringLiteral("Gaspol.clsIssuedMedicines"), [] { return std::make_unique<clsIssuedMedicines>(); });
    r.add(QStringLiteral("Hubrane.Patient"), [] { return std::make_unique<clsPatient>(); });
    r.add(QStringLiteral("Yendral.ICDCodeSearch"), [] { return std::make_unique<clsICDCodeSearch>(); });
    // Adding another id to this list registers it with the same memberless class.
    for (const char *id : {"Feldrin.clsChargeSlip"})
        r.add(QLatin1String(id), [] { return std::make_unique<clsStandIn>(); });
}

} // namespace components
