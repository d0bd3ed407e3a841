#pragma once
// What the chart's header shows of the baby it holds, as its loader read her admission: the
// windows the chart opens show the same header from it, never from the chart's boxes.
#include <QString>

namespace components { class AdmissionRecord; }

struct ChartHeader {
    QString patient; // "LAST, FIRST MIDDLE"
    QString admittingDoctor, attendingDoctor1, attendingDoctor2; // complete names
    QString idNum, hospNum;
    QString dateAdmitted, dateDischarged; // "mm/dd/yyyy hh:mm:ss AM/PM"; discharged "" while in the house
    QString birthDate; // "mm/dd/yyyy"
    QString room, age, sex, bloodType, civilStatus, diet, diagnosis;
};

// The header of the admission `adm` as the component read it, blood type aside: that is the
// patient master's, which the chart reads apart.
ChartHeader ChartHeaderOf(const components::AdmissionRecord &adm);
