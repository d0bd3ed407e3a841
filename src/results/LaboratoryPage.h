#pragma once
// The Laboratory page of the chart's results tab: the admission's results one per row,
// coloured by section, or as the day-by-day table; each result or charge slip opens in the
// laboratory result viewer.
#include "results/RadiologyPages.h"

#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace results {

class LaboratoryPage : public QObject {
    Q_OBJECT
public:
    // Builds the page into sub-tab 3 of `tabs`.
    LaboratoryPage(QTabWidget &tabs, const ChartHeaderBoxes &header);

    static const ui::ColumnTable &ListColumns();
    // The background of a section's rows by its trimmed name, exactly as written; none for
    // any other section.
    static std::optional<quint32> SectionColour(const QString &section);

    // The list and the table afresh for the admission in txtId: the view buttons off and no
    // charge slip chosen; the table's button on only when the table has an exam row. The
    // view shown stays. Errors reach the caller with the rows shown so far.
    void LoadLaboratoryResults();
    // The list's click: the row's charge slip chosen, the view buttons on.
    void ListClick();
    // "View Result Per Exam" (0) and "View Result Per ChargeSlip" (1): the viewer for the
    // list's current row's request or charge slip. A failure is shown with the error notice.
    void ViewClick(int index);
    // Between the list and the table.
    void TabularClick();
    // "Refresh": the load, a failure shown with the error notice.
    void RefreshClick();
    // "Print Tabular Format": the admission's table, or with HistoricalUseLabFormat the
    // patient's results of a period asked first (cancelled: nothing, no message). A failure
    // is shown with the error notice.
    void PrintTabularClick();
    // The table's click: on an exam row with a normal value, "View Graph?"; Yes previews the
    // exam's results of the admission over time. A failure is shown with the error notice.
    void TabularGridClick();
    // Another admission: the list and the table emptied and the list shown, as the page
    // opens; every button but "Refresh" off, no slip chosen.
    void Clear();

    QString SelectedChargeSlip;
    ui::FlexGrid *mshflexLab, *mshflexLabTabular;
    QLabel *lblHead9;
    QPushButton *cmdExitResultL_1, *cmdLabView[2], *cmdTabular, *cmdPrintTab;

private:
    // The list in view, the table's button back to "View Tabular Format", nothing to print.
    void showList();

    ChartHeaderBoxes m_header;
};

} // namespace results
