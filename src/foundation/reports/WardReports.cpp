/*
 * Builds the ReportCommand rows for the ward reports and runs the two database preparations they
 * rely on. Each builder sets the leading fields by aggregate initialisation (only the item, or for
 * income also the right, refusal, ask and dialog caption), then fills the rest one by one. The
 * values and prepare lambdas read the globals when the command runs, not when it is built.
 */
#include "foundation/reports/WardReports.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

void PrepareCensus(const QDate &date, const QString &stationCode)
{
    // The station code is trimmed before the call. The census takes (date, station), the reverse
    // of the discharge list's order.
    SharedConnection().Call(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), {date, stationCode.trimmed()});
}

void PrepareDischargeList(const QString &stationCode, const QDate &day)
{
    SharedConnection().Call(QStringLiteral("STATION.Nurse_dischargeList"), {stationCode.trimmed(), day});
}

ReportCommand DietListCommand(const QString &item)
{
    // Only the item is set, so the right stays empty and ask is Nothing: the report opens with no
    // check and no dialog.
    ReportCommand diet{item};
    diet.file = QStringLiteral("Diet_List.Rpt");
    diet.values = [](const ReportAnswers &) {
        return QVariantList{gStationCode, gCompany.trimmed(), gAddress1.trimmed(), gStationName.trimmed() + QStringLiteral(" - Diet List")};
    };
    diet.caption = QStringLiteral("Diet List");
    return diet;
}

ReportCommand DischargeListCommand(const QString &item)
{
    ReportCommand discharge{item};
    discharge.prepare = [](const ReportAnswers &) {
        // The clock is read inside the preparation, at run time, so the list is of the server's
        // current day.
        GetServerDate();
        PrepareDischargeList(gStationCode, gServerDate.date());
    };
    discharge.file = QStringLiteral("NurseDischargeReport.rpt");
    discharge.values = [](const ReportAnswers &) {
        return QVariantList{gStationName.trimmed(), gCompany.trimmed(), gAddress1.trimmed()};
    };
    discharge.caption = QStringLiteral("Discharged List");
    return discharge;
}

ReportCommand DischargeNoticeStatusCommand(const QString &item)
{
    ReportCommand notices{item};
    notices.file = QStringLiteral("PatientDischargeNoticeStatus.RPT");
    notices.values = [](const ReportAnswers &) { return QVariantList{gStationCode}; };
    notices.caption = QStringLiteral("Patient Discharge Notice Status");
    return notices;
}

ReportCommand IncomeCommand(const QString &item, const QString &right, const QString &refusal, const QString &file,
                            const QString &caption, bool showAmount, const QString &exportTitle)
{
    ReportCommand c{item, right, refusal, ReportAsk::DateRange, QStringLiteral("Enter Report Date for Income Report")};
    c.file = file;
    // showAmount is captured by value, while gIsShowAmount is read on each run. With showAmount
    // the values are from, to, station and the amount flag; without it they are the first three
    // only.
    c.values = [showAmount](const ReportAnswers &a) {
        QVariantList v{a.from, a.to, gStationCode};
        if (showAmount)
            v << gIsShowAmount;
        return v;
    };
    c.caption = caption;
    c.exportTitle = exportTitle;
    return c;
}
