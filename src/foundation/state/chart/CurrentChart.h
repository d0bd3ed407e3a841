#pragma once
// The admission open in the chart, for the windows the chart opens: they read it here
// instead of from the chart's boxes, so they never include chart/.
#include "foundation/admission/Admission.h"
#include "foundation/state/chart/ChartHeader.h"

#include <QDateTime>
#include <QString>

// Written by the chart's header loader, emptied when the chart closes.
struct CurrentChart {
    // The numbers the chart was opened for (txtId, txtPno): whether a chart is open. Windows
    // read her numbers from `admission` (SourceRulesTest::chartHandsOverValues).
    QString idNum;
    QString hospNum;
    QString patientName; // "LAST, FIRST MIDDLE" (txtPatient)
    QString sex;
    QString age;
    QString room;
    QString payor; // the account's company or "PERSONAL" (txtPxAccount)
    QString admittingDoctor; // complete names
    QString attendingDoctor1;
    QString attendingDoctor2;
    QDateTime admissionDate; // txtDateAdmitted
    QDateTime dischargeDate; // txtDateDischarged; invalid while in the house
    QString company;   // the account's company, "PERSONAL" for the patient's own: the slip's line
    QString rateClass; // the room's class, "H" for an HMO patient with HMO rates: services are priced by it
    QString roomRate;
    // The admission as the header read it: what the chart's own pages hand to their saves,
    // which take it through the admission gate (AdmissionGate.h).
    Admission admission;
    // What the header shows, for the windows that show it too.
    ChartHeader header;

    // True while a loaded admission is shown.
    bool isOpen() const { return !idNum.isEmpty(); }
    // "O" for an out-patient ("B") visit, "I" otherwise.
    QString patientType() const;
};
extern CurrentChart gCurrentChart;


void resetCurrentChart();
