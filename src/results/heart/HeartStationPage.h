#pragma once
// The Heart Station page of the chart's results tab: the admission's released heart station
// results, the clicked one's details, "Refresh" and "View" (by form type, or each exam of a
// package); a double-click hands an ECG or pulmonary result's readings to the server.
#include "results/RadiologyPages.h"

#include <QObject>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace results {

class HeartStationPage : public QObject {
    Q_OBJECT
public:
    // Builds the page into sub-tab 4 of `tabs`.
    HeartStationPage(QTabWidget &tabs, const ChartHeaderBoxes &header);

    // Column 8, "Kind", is filled by nothing: the double-click reads its letter there.
    static const ui::ColumnTable &ListColumns();

    // The list afresh for the admission in txtId, the value labels emptied; "View" stays as
    // it was. No result: one empty row, the grid disabled. Errors reach the caller with the
    // rows written so far.
    void Get_HeartResults();
    // The clicked row's number, dates, exam and doctors into the value labels; "View" on.
    void RowClick();
    // With "E" or "R" in the row's kind column: the request's ECG or pulmonary readings,
    // with the chart's header and the row's values, handed to the server. Anything else
    // writes nothing; a failure is shown with the error notice.
    void DoubleClick();
    // 1 "Refresh": the list again, then "View" off. 2 "View": the current row's result by
    // its form type (an empty one: the package's exams), then "View" off. A failure is shown
    // with the error notice and leaves "View" as it was.
    void ButtonClick(int index);
    // Another admission: the list, the labels emptied and "View" off.
    void Clear();

    QGroupBox *fraHeart;
    QLabel *lblHead8;
    ui::FlexGrid *mshflexHeart;
    QLabel *lblHEart[12] = {};
    // Index 1 "Refresh", 2 "View"; index 0 does not exist.
    QPushButton *cmdExitResultE[3] = {};

private:
    QString cell(int row, const char *key) const;
    ChartHeaderBoxes m_header;
};

} // namespace results
