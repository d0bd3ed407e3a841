#pragma once
// What the hospital's client name (gClientName) decides, each as a fact named by what it
// decides. The one place that reads the client name: a new client is a row in ClientRules.cpp.
#include <QString>

struct ClientRules {
    // Start-up and sign-in
    QString stationCode = QStringLiteral("NIC");        // the station the sign-in logs
    QString signInDepartment = QStringLiteral("NICU");  // whose users may sign in
    bool watchesDischarges = false;                     // the discharge timer runs
    bool showsLogbookAndPackages = false;
    bool showsNewbornClinicalMenus = false;             // Apgar, screening, the laboratory sheets...
    bool showsDrugConsumption = false;                  // drug consumption, inventory monitoring
    bool showsPriceList = false;
    bool pollsCommunication = false;                    // the communication timer and its blinking button
    bool offersIncomeExport = false;

    // Newborn and chart
    bool measuresInKilograms = false;                   // weight in kg and length in the height box
    bool obstetricianIsPediaResident = false;           // the newborn entry's obstetrician caption
    bool fluidShiftsFromSix = false;                    // the fluid sheet's shifts start at 6 AM
    bool doctorsShowDates = false;                      // the doctors' window shows when each was encoded
    bool doctorsAsReferrals = false;                    // "Attending Dr." and "Referral n" rows
    bool doctorsWithReferringRows = false;              // the last rows are "Referring Drn"
    bool locksAdmissionDiagnosis = false;               // the profile's update keeps it read-only
    bool opensHomeCarePlanAlways = false;               // the chart's instructions button starts enabled

    // Requests and charges
    bool restrictsItemsForCashBasis = false;            // restricted items refused for a cash-basis patient
    bool cashBasisWarnsOnly = false;                    // a cash-basis warning lets the charge go on
    bool roomClassFromInventorySwitch = false;          // item search by room class: switch 89, not the parameter
    bool chargesByMarvoleRateClass = false;
    bool skipsListCostMarkup = false;
    bool showsCdfButton = false;
    bool pharmacyAtOutPatientPrice = false;             // PH lines priced as for out-patients
    bool guardsPackageRevokes = false;                  // a package's revoke needs its right, and once only
    bool pricesExamsByDepartment = false;               // CT, HS by accommodation; in-patients' LB, XR, US at rate B
    bool womenCentreIsObUltrasound = false;             // the WC line's caption and charge words
    bool examOrdersNeedAdmittingDiagnosis = false;
    bool radiologyNeedsReason = false;                  // a radiology request's remarks need a reason
    bool remarksAskDoctorAndReader = false;             // requesting doctor, on-call, the HS reader
    bool printsRenalHeartForm = false;
    bool previewsTaggedResults = false;                 // the station's print run previews tagged results

    // Discharge
    bool caseRateWithFees = false;                      // the case-rate order keeps its fees in grids
    bool savesSentCaseRateOrder = false;                // Save stays on a pending or final order
    bool caseRateSendSaves = false;                     // a send saves the order as well
    bool caseRateProcedureInRuv = false;                // a procedure's final text goes in the RUV column

    // Decided on the trimmed name (the others on the name as stored): the sound reading.
    bool listsDischargeSheets = false;                  // the instructions sheet opens on its list
    bool drugSheetRemarks = false;                      // the discharge drugs grid has remarks
    bool readsTankOfAnyItem = false;                    // the latest tank reading of any item
    bool dischargesInNursery = false;                   // the discharge menu's discharge tab
};

// The facts of `clientName`; an unknown client has the defaults above.
ClientRules clientRulesOf(const QString &clientName);
// The facts of the client name as loaded now.
ClientRules clientRules();
