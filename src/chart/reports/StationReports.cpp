/*
 * Builds the station's report commands and the list that runs them. StationReportCommands maps
 * each report code to a ReportCommand: a prepare step, the report file, the parameter values and a
 * caption. StationReportsList fills its grid from ReadStationReportList and gives each row a style
 * picture chosen by StationReportPicture. On a double-click it reads the row's code, builds the
 * commands afresh and hands the matching one to RunReportCommand. Because the commands are rebuilt
 * on every double-click, the per-patient reports take whatever the admission box shows at that
 * moment.
 */
#include "chart/reports/StationReports.h"
#include "chart/reports/StationReportsData.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/WardReports.h"
#include "foundation/users/RightCodes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Column keys shared by the column table and by the lookups in Fill and the double-click, so both
// always name the same grid columns.
const char *kCode = "ReportType";
const char *kPicture = "Picture";
// 280 twips is 14 points, at 20 twips a point.
constexpr int kRowTwips = 280;

// The station's report of the server's day, read afresh: the reading kept by the main
// window's clock may be up to 30 seconds old, still yesterday just after midnight.
ReportCommand ofToday(const QString &code, const QString &file, const QString &caption)
{
    ReportCommand c{code};
    // The prepare step refreshes gServerDate, and the values step then reads it. The report
    // therefore gets the server's current day and an empty second parameter.
    c.prepare = [](const ReportAnswers &) { GetServerDate(); };
    c.file = file;
    c.values = [](const ReportAnswers &) { return QVariantList{gServerDate.date(), QString()}; };
    c.caption = caption;
    return c;
}

} // namespace

QList<ReportCommand> StationReportCommands(const QString &idNum)
{
    QList<ReportCommand> out;
    out << DietListCommand(QStringLiteral("0"));

    ReportCommand census{QStringLiteral("1")};
    // The census data is prepared for this station on the freshly read server day. The values step
    // then passes that same date, so the report and its prepared data agree.
    census.prepare = [](const ReportAnswers &) {
        GetServerDate();
        PrepareCensus(gServerDate.date(), gStationCode);
    };
    census.file = QStringLiteral("CensusByStation_TIB.rpt");
    census.values = [](const ReportAnswers &) { return QVariantList{gServerDate.date()}; };
    census.caption = QStringLiteral("Census Report by Station");
    out << census;

    out << DischargeListCommand(QStringLiteral("2"));

    ReportCommand requests{QStringLiteral("3"), {}, {}, ReportAsk::DateRange}; // the dialog keeps its own caption
    requests.file = QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt");
    requests.values = [](const ReportAnswers &a) { return QVariantList{a.from, a.to, gStationCode, gStationName}; };
    requests.caption = QStringLiteral("List of Request and Orders");
    requests.groupTree = true;
    out << requests;

    // The admission in the chart header, as the box shows it.
    auto ofAdmission = [&idNum](const char *code, const char *file, const QString &caption, bool stationSecond) {
        ReportCommand c{QLatin1String(code)};
        c.file = QLatin1String(file);
        c.values = [idNum, stationSecond](const ReportAnswers &) {
            return QVariantList{idNum, stationSecond ? QVariant(gStationCode) : QVariant(gIsShowAmount)};
        };
        c.caption = caption;
        return c;
    };
    out << ofAdmission("4", "Posted Medicines.RPT", QString(), false)
        << ofAdmission("5", "Posted Supplies.RPT", QString(), false)
        << ofAdmission("6", "List_Of_Proccess_Request_New.rpt", QStringLiteral("List of Processed Request"), true);

    out << DischargeNoticeStatusCommand(QStringLiteral("7"));
    out << IncomeCommand(QStringLiteral("8"), rights::DetailedIncomeReport,
                         QStringLiteral("Sorry you don't have access right to view Detailed Income Report."),
                         QStringLiteral("Nurse_Station_Income_Detailed.RPT"), QStringLiteral("Income Report (Detailed)"), true, {});
    out << IncomeCommand(QStringLiteral("9"), rights::SummaryIncomeReport,
                         QStringLiteral("Sorry you don't have access right to view Summary Income Report."),
                         QStringLiteral("Nurse_Station_Income_Summary.RPT"), QStringLiteral("Income Report (Summary)"), true, {});

    ReportCommand care{QStringLiteral("10")};
    care.file = QStringLiteral("LevelOfCare.RPT");
    care.values = [](const ReportAnswers &) { return QVariantList{gStationCode}; };
    care.caption = QStringLiteral("Level Of Care");
    out << care;

    out << ofToday(QStringLiteral("13"), QStringLiteral("CensusAllPatient_TIB.rpt"), QStringLiteral("Census Report (All Station)"));

    ReportCommand transfers{QStringLiteral("14"), {}, {}, ReportAsk::DateRange, QStringLiteral("Enter Report Date for Room Transfer")};
    transfers.file = QStringLiteral("DailySummaryOfRoomTransfer.rpt");
    transfers.values = [](const ReportAnswers &a) { return QVariantList{a.from, a.to, 2}; };
    transfers.caption = QStringLiteral("Room Transfer (By Date)");
    out << transfers;

    // The doctor list reuses the server-day command and only adds the group tree.
    ReportCommand doctors = ofToday(QStringLiteral("16"), QStringLiteral("DoctorPxList.rpt"), QStringLiteral("Patient List (Group by doctor)"));
    doctors.groupTree = true;
    out << doctors;
    return out;
}

QPixmap StationReportPicture(int row, const QList<QPixmap> &images)
{
    // Image numbers are 1-based; a number outside 1 to images.size(), such as 0 or 13 with twelve
    // images, gives a null pixmap.
    auto image = [&images](int number) { return number >= 1 && number <= images.size() ? images[number - 1] : QPixmap(); };
    // Paints `over` at the origin of a copy of `under`, and QPixmap's copy-on-write leaves the
    // list untouched. If either image is missing, the result is null rather than the one image
    // alone.
    auto overlay = [&image](int under, int over) {
        QPixmap base = image(under), top = image(over);
        if (base.isNull() || top.isNull())
            return QPixmap();
        QPainter p(&base);
        p.drawPixmap(0, 0, top);
        return base;
    };
    switch (row) {
    case 1:
    case 2:
    case 5:
        return image(row);
    case 3:
        return overlay(3, 4);
    case 4:
        return overlay(6, 5);
    default:
        // Row 6 takes image 7 and row 11 takes image 12, so with twelve images row 12 and beyond
        // get null. Row 0 and negative rows also get null.
        return row > 5 ? image(row + 1) : QPixmap();
    }
}

const ui::ColumnTable &StationReportsList::Columns()
{
    // Four columns: a zero-width unnamed first column, the hidden code, the 350-wide picture and
    // the left-aligned report name.
    static const ui::ColumnTable table{
        {"", QString(), 0, {}},
        {kCode, QString(), 0, {}},
        {kPicture, QString(), 350, {}},
        {"ReportName", QStringLiteral("Report Name"), 4800, Qt::AlignLeft},
    };
    return table;
}

StationReportsList::StationReportsList(QLineEdit *txtId, QWidget *parent) : QWidget(parent), m_txtId(txtId)
{
    setObjectName(QStringLiteral("StationReportsList"));
    auto *heading = new QLabel(QStringLiteral("Reports"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    mshflexReports = new ui::FlexGrid(this);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    mshflexReports->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    connect(mshflexReports, &ui::FlexGrid::DblClick, this, &StationReportsList::mshflexReports_DblClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(mshflexReports);

    // A decoration per row: the file and list pictures of the style.
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView, QStyle::SP_FileIcon,
        QStyle::SP_DialogApplyButton,      QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileDialogContentsView, QStyle::SP_DirIcon,           QStyle::SP_DriveHDIcon,
        QStyle::SP_ComputerIcon,           QStyle::SP_DesktopIcon,       QStyle::SP_TrashIcon,
    };
    // The twelve style pictures become images 1 to 12, so StationReportPicture has pictures only
    // for rows 1 to 11.
    for (QStyle::StandardPixmap p : pictures)
        imgListReports << style()->standardIcon(p).pixmap(14, 14);
    Columns().apply(*mshflexReports);
    mshflexReports->setEnabled(false); // until the chart's set-up fills it
}

void StationReportsList::Fill()
{
    ui::FlexGrid &g = *mshflexReports;
    // Clearing drops the old rows and layout, so the column table is applied again to an empty
    // two-row grid before anything is read.
    g.Clear();
    g.setRows(2);
    Columns().apply(g);
    // The list stays disabled when there is no shared connection or the read returns no rows; a
    // read error leaves it in this state too.
    g.setEnabled(false);
    if (!hasSharedConnection())
        return;
    const db::Recordset rs = ReadStationReportList();
    if (rs.IsEOF())
        return;
    g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    const int picture = Columns().col(kPicture);
    // Row 0 is the heading, so data rows start at 1, the same numbering StationReportPicture
    // expects.
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRowHeight(r, kRowTwips);
        g.setCellPicture(r, picture, StationReportPicture(r, imgListReports));
    }
    g.setEnabled(true);
}

void StationReportsList::mshflexReports_DblClick()
{
    const ui::FlexGrid &g = *mshflexReports;
    // A row without a code, such as the blank row of an unfilled list, runs nothing.
    const QString code = Columns().text(g, g.Row(), kCode).trimmed();
    if (code.isEmpty())
        return;
    // The first command whose item equals the code runs; codes with no command do nothing.
    for (const ReportCommand &c : StationReportCommands(m_txtId->text()))
        if (c.item == code) {
            RunReportCommand(c);
            return;
        }
}
