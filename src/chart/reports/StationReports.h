#pragma once
// The station's reports on the chart's "Nurses Activity Request" page: the list the chart's
// set-up fills, and the report commands a double-click on it runs.
#include "foundation/reports/ReportCommand.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLineEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The commands of the report codes, each command's item being its code ("0" to "16"; 11, 12
// and 15 have none). `idNum` is the admission the three per-patient reports print, as the
// chart header shows it.
QList<ReportCommand> StationReportCommands(const QString &idNum);

// The picture of list row `row` (1 for the first report) out of `images` (image 1 first):
// rows 1, 2 and 5 take the image of their number, row 3 image 3 over image 4, row 4 image 6
// over image 5, later rows the image one past their number. Null when an image is missing.
QPixmap StationReportPicture(int row, const QList<QPixmap> &images);

class StationReportsList : public QWidget {
    Q_OBJECT
public:
    // `txtId` is the chart's admission box.
    explicit StationReportsList(QLineEdit *txtId, QWidget *parent = nullptr);

    static const ui::ColumnTable &Columns();

    // Lays the list out afresh and fills it with the listed reports; enabled only when there
    // are some. A failing read leaves the list empty and disabled and reaches the caller
    // (db::DbError), which tells the nurse.
    void Fill();
    // Runs the report of the current row (see RunReportCommand); a row whose code has no
    // report does nothing.
    void mshflexReports_DblClick();

    ui::FlexGrid *mshflexReports;
    QList<QPixmap> imgListReports;

private:
    QLineEdit *m_txtId;
};
