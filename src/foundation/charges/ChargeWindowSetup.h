#pragma once
// What the chart hands a charge or assessment window before it shows; the windows of the
// charge subsystems take it without including chart/.
#include "foundation/admission/Admission.h"
#include "foundation/state/chart/ChartHeader.h"

#include <QList>
#include <QPair>
#include <QString>

struct ChargeWindowSetup {
    QString idNum;      // the admission it posts to, fixed when it opens
    QString hospNum;
    // the admission as it stood when the window opened (a window that checks it before each
    // write takes it as its own); none: the window works from the header alone
    std::optional<Admission> admission;
    // the patient's values the slips print, of that admission
    QString membership, company, admType;
    QString caption;    // the window caption ("" for the clinical assessment)
    QString deptCode;   // lblDeptCode: the station
    QList<QPair<QString, QString>> departments; // lvwDepartments: RevenueID, ItemName
    ChartHeader header;                         // what the chart's header shows
};
