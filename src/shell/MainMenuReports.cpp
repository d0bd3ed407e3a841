/*
 * Builds a table of report commands once, keyed by menu item name, finds commands by that name,
 * and connects the main window's actions to them. Each command holds a report file, what the nurse
 * is asked first (a date range, a month, an item or a location), an optional preparation step, and
 * a function that turns the answers and the current patient globals into the report's values.
 * Per-patient entries read the ward list's current row through a reader that can be replaced.
 * Because wiring goes by objectName, an action's name decides which report it runs.
 */
#include "shell/MainMenuReports.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "shell/frmSearch.h"
#include "foundation/reports/WardReports.h"
#include "foundation/users/RightCodes.h"
#include "shell/reports/MainMenuReportsData.h"

#include <QAction>
#include <QWidget>

namespace {

// Several income items share each of the two refusal texts, so one edit changes all of them.
const QString kDetailedRefusal = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
const QString kSummaryRefusal = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
// Shared by the drug consumption and inventory monitoring prompts.
const QString kDrugDates = QStringLiteral("Enter Report Date for Drug Consumption Report");

// Goes through the replaceable reader on each call, so a reader set after the table was built is
// still used; with no reader set it gives an empty string.
QString listCell(int col)
{
    return wardListCellReader() ? wardListCellReader()(col) : QString();
}

// A patient not yet discharged has no date: the report prints it blank.
QVariant dateOrNothing(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Reduces a picked date to the first day of its month, e.g. the 17th of a month becomes the 1st of
// the same month.
QDate monthOf(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

// A per-patient sheet that takes the ward list's admission number as shown.
ReportCommand sheet(const QString &item, const QString &file, const QString &caption)
{
    // The values lambda reads column 2 when the report runs, not when the table is built, so it
    // follows whichever row is current at that moment.
    ReportCommand c{item};
    c.file = file;
    c.values = [](const ReportAnswers &) { return QVariantList{listCell(2)}; };
    c.caption = caption;
    return c;
}

QList<ReportCommand> buildCommands()
{
    QList<ReportCommand> out;
    const QString detailedTitle = QStringLiteral("Nursery Station Income Detailed - ");
    const QString summaryTitle = QStringLiteral("Nursery Station Income Summary - ");
    // The old and new menu items of each income report share right, refusal, file, caption and
    // title prefix; only the item name differs.
    for (const char *item : {"mnuDetailed", "mnuOldIncomeFormatDetailed"})
        out << IncomeCommand(QLatin1String(item), rights::DetailedIncomeReport, kDetailedRefusal, QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
                             QStringLiteral("Income Report (Detailed)"), true, detailedTitle);
    for (const char *item : {"mnuSummary", "mnuOldIncomeSummary"})
        out << IncomeCommand(QLatin1String(item), rights::SummaryIncomeReport, kSummaryRefusal, QStringLiteral("Nurse_Station_Income_Summary.RPT"),
                             QStringLiteral("Income Report (Summary)"), true, summaryTitle);
    // The two OSKA items use their own files and pass false with an empty title, where the items
    // above pass true and a title prefix.
    out << IncomeCommand(QStringLiteral("OSKAIncomeFormatDetailed"), rights::DetailedIncomeReport, kDetailedRefusal,
                         QStringLiteral("ProcedureCountOSKA.rpt"), QStringLiteral("Income Report (Detailed)"), false, {});
    // the new-format summary is guarded by the detailed report's right and refusal
    out << IncomeCommand(QStringLiteral("OSKAIncomeSummary"), rights::DetailedIncomeReport, kDetailedRefusal,
                         QStringLiteral("IncomeReportOSKA.rpt"), QStringLiteral("Income Report (Summary)"), false, {});

    // Asks for a date range under the given prompt; the answers' from and to are read when the
    // values are built.
    ReportCommand audit{QStringLiteral("mnuAudit"), {}, {}, ReportAsk::DateRange, QStringLiteral("Enter Report Date for Audit Report")};
    audit.file = QStringLiteral("Audit_report.RPT");
    audit.values = [](const ReportAnswers &a) {
        // Audit lists the dates before the company lines, while monthly below lists them after;
        // each list follows its own report file.
        return QVariantList{a.from, a.to, gCompany, gAddress1, QStringLiteral("ICU AUDIT REPORT")};
    };
    out << audit;

    ReportCommand monthly{QStringLiteral("mnuMonthly"), {}, {}, ReportAsk::DateRange, QStringLiteral("Enter Report Date for Monthly Report")};
    monthly.file = QStringLiteral("Monthly_Report.RPT");
    monthly.values = [](const ReportAnswers &a) {
        return QVariantList{gCompany, gAddress1, QStringLiteral("MONTHLY NURSERY REPORT"), a.from, a.to};
    };
    monthly.groupTree = true;
    out << monthly;

    out << DietListCommand(QStringLiteral("mnuDiet"));

    ReportCommand census{QStringLiteral("mnuCensus"), {}, {}, ReportAsk::Month};
    // prepare and values both reduce the picked date to its month's first day, so they name the
    // same month.
    census.prepare = [](const ReportAnswers &a) { PrepareCensus(monthOf(a.from), gStationCode); };
    census.file = QStringLiteral("CensusByStation_TIB.rpt");
    census.values = [](const ReportAnswers &a) { return QVariantList{monthOf(a.from)}; };
    census.caption = QStringLiteral("Census Report by Station");
    out << census;

    out << DischargeListCommand(QStringLiteral("mnuDischarge"));

    ReportCommand occupancy{QStringLiteral("mnuOccupancyReport"), {}, {}, ReportAsk::Month};
    occupancy.prepare = [](const ReportAnswers &a) { PrepareRoomOccupancy(monthOf(a.from)); };
    occupancy.file = QStringLiteral("OccupancyReport.RPT");
    // Station code first, then the month, the reverse of the census values above.
    occupancy.values = [](const ReportAnswers &a) { return QVariantList{gStationCode, monthOf(a.from)}; };
    occupancy.caption = QStringLiteral("ROOM OCCUPANCY REPORT");
    occupancy.groupTree = true;
    out << occupancy;

    ReportCommand prices{QStringLiteral("mnuPriceList")};
    prices.file = QStringLiteral("ListProcedures.RPT");
    // Passes the fixed text "NICU", not gStationCode.
    prices.values = [](const ReportAnswers &) { return QVariantList{QStringLiteral("NICU")}; };
    prices.caption = QStringLiteral("List of Procedures and Supplies");
    out << prices;

    ReportCommand ledger{QStringLiteral("mnuLedger")};
    ledger.file = QStringLiteral("Patient_Ledger.RPT");
    // Read from the current patient's globals when the report runs; an empty QString fills the
    // third place.
    ledger.values = [](const ReportAnswers &) {
        // the numbers stand twice, swapped; the last value is "NIC" whatever the station
        return QVariantList{gCompany, gAddress1, QString(), QStringLiteral("PATIENT'S NURSERY LEDGER"), gPatientName,
                            gPatientAddress, gAccountNumber, gAccountCompany, gCurrentIdNum.trimmed(),
                            gCurrentHospNum.trimmed(), dateOrNothing(gAdmissionDate), dateOrNothing(gDischargeDate), gRoomId,
                            gCurrentHospNum.trimmed(), gCurrentIdNum.trimmed(), QStringLiteral("NIC")};
    };
    out << ledger;

    ReportCommand drugs{QStringLiteral("mnuDrugConsumption"), {}, {}, ReportAsk::ItemThenDateRange, kDrugDates};
    drugs.file = QStringLiteral("DrugConsumptionReport.rpt");
    drugs.values = [](const ReportAnswers &a) {
        // gAddress1 is trimmed here, but not in the audit, monthly or ledger values.
        return QVariantList{gCurrentHospNum.trimmed(), gAddress1.trimmed(), a.itemCode, a.from, a.to};
    };
    drugs.caption = QStringLiteral("Drug Consumption Report");
    out << drugs;

    ReportCommand monitoring{QStringLiteral("mnuInventoryMonitoring"), {}, {}, ReportAsk::LocationThenDateRange, kDrugDates};
    monitoring.prepare = [](const ReportAnswers &a) { PrepareInventoryMonitoring(a.locationId, a.from, a.to); };
    monitoring.file = QStringLiteral("rptMonitor.rpt");
    monitoring.values = [](const ReportAnswers &a) {
        // Passes the location name, the two ReportDateText strings joined by a hyphen, and the
        // location id; prepare gets the id and the raw dates.
        return QVariantList{a.locationName, ReportDateText(a.from) + u'-' + ReportDateText(a.to), a.locationId};
    };
    monitoring.caption = QStringLiteral("Inventory Monitoring");
    out << monitoring;

    out << DischargeNoticeStatusCommand(QStringLiteral("mnuDischargeNoticeStatus"));

    // Request orders and crib tag differ only in item and file; both pass gCurrentIdNum trimmed.
    for (const auto &[item, file] : {std::pair{"mnuRS", "List_of_RequestOrders.Rpt"}, std::pair{"mnuCrib", "CribTag.Rpt"}}) {
        ReportCommand c{QLatin1String(item)};
        c.file = QLatin1String(file);
        c.values = [](const ReportAnswers &) { return QVariantList{gCurrentIdNum.trimmed()}; };
        c.groupTree = true;
        out << c;
    }

    ReportCommand wristband{QStringLiteral("mnuPrintWristBand")};
    wristband.file = QStringLiteral("Wristband.Rpt");
    // Column 1 of the ward list's current row, passed untrimmed, unlike the data sheet below.
    wristband.values = [](const ReportAnswers &) { return QVariantList{listCell(1)}; };
    wristband.groupTree = true;
    out << wristband;

    ReportCommand dataSheet{QStringLiteral("mnuPrintDSheet")};
    // prepare and values each read column 2 again, trimmed, rather than sharing one read.
    dataSheet.prepare = [](const ReportAnswers &) { PreparePatientData(listCell(2).trimmed()); };
    dataSheet.file = QStringLiteral("DataSheet.RPT");
    dataSheet.values = [](const ReportAnswers &) { return QVariantList{listCell(2).trimmed()}; };
    dataSheet.caption = QStringLiteral("NICU DATA SHEET");
    dataSheet.modal = true;
    out << dataSheet;

    // Each per-patient sheet goes through sheet(), so all of them pass column 2 untrimmed.
    out << sheet(QStringLiteral("mnuApgar"), QStringLiteral("ApgarScore.rpt"), QStringLiteral("Apgar Score"))
        << sheet(QStringLiteral("mnuMaturity"), QStringLiteral("NewbornMaturityRating.rpt"), QStringLiteral("Newborn Maturity Rating"))
        << sheet(QStringLiteral("mnuNewBornClassification"), QStringLiteral("ClassificationofNewborn.rpt"),
                 QStringLiteral("Classification of Newborns"))
        << sheet(QStringLiteral("mnuNewBornDiscInstructions"), QStringLiteral("NewbornDischargeInstruction.rpt"),
                 QStringLiteral("Newborn Discharge Instructions"))
        << sheet(QStringLiteral("mnuScreening"), QStringLiteral("NewbornScreeningTest.rpt"), QStringLiteral("New Born Screening Test"))
        << sheet(QStringLiteral("mnuLabChemistry"), QStringLiteral("LabChemistry.rpt"), QStringLiteral("LABORATORY RESULT CHEMISTRY"))
        << sheet(QStringLiteral("mnuLabHematology"), QStringLiteral("LabHematology.rpt"), QStringLiteral("LABORATORY RESULT HEMATOLOGY"))
        << sheet(QStringLiteral("mnuLabImmunoSerology"), QStringLiteral("LabImmunoSerology.rpt"),
                 QStringLiteral("LABORATORY RESULT IMMUNOSEROLOGY"))
        << sheet(QStringLiteral("mnuLabMicrobiology"), QStringLiteral("LabMicrobiology.rpt"),
                 QStringLiteral("LABORATORY RESULT MICROBIOLOGY"))
        << sheet(QStringLiteral("mnuLabMicroscopic"), QStringLiteral("LabMicroscopic.rpt"),
                 QStringLiteral("LABORATORY RESULT MICROSCOPIC"));
    return out;
}

// The toolbar's report drop-down entries and the items they run.
const std::pair<const char *, const char *> kToolbarEntries[] = {
    {"Report_Audit", "mnuAudit"}, {"Report_Month", "mnuMonthly"}, {"Report_Diet", "mnuDiet"},
    {"Report_Census", "mnuCensus"}, {"Report_Discharge", "mnuDischarge"}};

} // namespace

const QList<ReportCommand> &MainMenuReportCommands()
{
    // A function-local static is built on the first call only, and the list lives for the rest of
    // the program, which the pointers returned by MainMenuReportCommand rely on.
    static const QList<ReportCommand> commands = buildCommands();
    return commands;
}

const ReportCommand *MainMenuReportCommand(const QString &item)
{
    // A linear scan in table order: the first entry with the name wins, so a repeated item name
    // never reaches its later command.
    for (const ReportCommand &c : MainMenuReportCommands())
        if (c.item == item)
            return &c;
    return nullptr;
}

bool RunMainMenuReport(const QString &item)
{
    const ReportCommand *c = MainMenuReportCommand(item);
    return c && RunReportCommand(*c);
}

void wireMainMenuReports(QWidget *mainWindow)
{
    auto wire = [mainWindow](QAction *a, const QString &item) {
        // Disconnecting with a null receiver drops every connection to triggered, including any
        // that other code made to the same action.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        // item is captured by value and mainWindow is the context, so the connection ends with the
        // window and the lookup happens at click time.
        QObject::connect(a, &QAction::triggered, mainWindow, [item] { RunMainMenuReport(item); });
    };
    for (QAction *a : mainWindow->findChildren<QAction *>()) {
        const QString name = a->objectName();
        // A report item name comes first: once it is wired, the toolbar table is not checked for
        // that action.
        if (MainMenuReportCommand(name)) {
            wire(a, name);
            continue;
        }
        // A toolbar entry runs another item's command, e.g. Report_Audit runs mnuAudit.
        for (const auto &[entry, item] : kToolbarEntries)
            if (name == QLatin1String(entry))
                wire(a, QLatin1String(item));
    }
}

std::function<QString(int col)> &wardListCellReader()
{
    // The default reader is built once; tests replace it through the returned reference, and
    // listCell picks up the change on its next call.
    static std::function<QString(int)> reader = [](int col) {
        // instance() is asked for only after isLoaded() reports the search window.
        if (!frmSearch::isLoaded())
            return QString();
        const ui::FlexGrid *grid = frmSearch::instance().MSHFlexList;
        // Reads the grid's current row, whichever row was selected last.
        return grid->TextMatrix(grid->Row(), col);
    };
    return reader;
}
