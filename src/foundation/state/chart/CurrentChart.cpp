/*
 * Defines the chart slot. A reset puts back a default CurrentChart, whose empty idNum makes
 * isOpen() false.
 */
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/CurrentPatient.h"

CurrentChart gCurrentChart;

void resetCurrentChart()
{
    gCurrentChart = CurrentChart();
}

QString CurrentChart::patientType() const
{
    return PatientTypeOf(idNum);
}
