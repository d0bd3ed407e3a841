#pragma once
// The ward reports that both the main menu and the chart's report list run, and the two
// preparations they share. The preparations run on the shared connection, rewrite this
// workstation's work rows only, and let database errors reach the caller.
#include "foundation/reports/ReportCommand.h"

#include <QDate>
#include <QString>

// The station's census of the month of `date`, up to that day.
void PrepareCensus(const QDate &date, const QString &stationCode);
// The station's patients discharged on `day`.
void PrepareDischargeList(const QString &stationCode, const QDate &day);

// "Diet_List.Rpt" of the station, titled with the station's name.
ReportCommand DietListCommand(const QString &item);
// "NurseDischargeReport.rpt" of the server's day, read afresh: a reading up to 30 seconds
// old would still be yesterday just after midnight.
ReportCommand DischargeListCommand(const QString &item);
// "PatientDischargeNoticeStatus.RPT" of the station.
ReportCommand DischargeNoticeStatusCommand(const QString &item);
// An income report over a range asked with "Enter Report Date for Income Report": the
// range, the station and, when `showAmount`, gIsShowAmount.
ReportCommand IncomeCommand(const QString &item, const QString &right, const QString &refusal, const QString &file,
                            const QString &caption, bool showAmount, const QString &exportTitle);
