#pragma once
// The Rehabilitation Medicine, Nuclear, Pulmonary and Neurology pages of the chart's results
// tab: each a list of the admission's released results of the department and the clicked
// one's details; the pulmonary blood gas result and the neurology reports preview.
#include "results/RadiologyPages.h"

#include <QObject>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace results {

enum class Department { Rehabilitation, Nuclear, Pulmonary, Neurology };

class DepartmentPages : public QObject {
    Q_OBJECT
public:
    // Builds the pages into sub-tabs 5 to 8 of `tabs`.
    DepartmentPages(QTabWidget &tabs, const ChartHeaderBoxes &header);

    static const ui::ColumnTable &ListColumns(Department d);

    // The department's list afresh for the admission in txtId, its details emptied (not
    // neurology's). No result: one empty row, the grid disabled, and neurology's "View" off.
    // The pulmonary form type goes to the hidden column only while the hospital prints
    // pulmonary results. Errors reach the caller with the rows written so far.
    void Get_PTResults() { load(Department::Rehabilitation); }
    void Get_NuclearResults() { load(Department::Nuclear); }
    void Get_PulmoResults() { load(Department::Pulmonary); }
    void Get_NeuroResults() { load(Department::Neurology); }
    // The clicked row's details; on the neurology page, "View" on.
    void RowClick(Department d);
    // "Refresh" of the nuclear, pulmonary and neurology pages; a failure is shown with the
    // error notice.
    void Refresh(Department d);
    // Pulmonary "View": the current row's blood gas result when its form type is exactly
    // "A", else nothing. Neurology "View": the current row's EEG (section "A", trimmed) or
    // EMG-NCV report with its two data subreports. A failure is shown with the error notice.
    void PulmonaryView();
    void NeurologyView();
    // The pulmonary page laid out for printing: "View" shown, the interpretation hidden and
    // the list across the page.
    void ShowPulmonaryPrinting();
    // Another admission: every list and detail emptied, neurology's "View" off.
    void Clear();

    ui::FlexGrid *mshflexPT, *mshflexNuclear, *mshflexPulmo, *mshflexNeuro;
    QLabel *lblPT;
    QGroupBox *fraPT[3] = {};
    QTextEdit *txtPT[3] = {};
    QLabel *lblHead[12] = {}; // 6, 7, 10 and 11 are these pages'
    QGroupBox *fraInterpretation, *fraPulmo;
    QTextEdit *txtNucInterp, *txtPulmoInterpretation;
    QLabel *lblNuclearInfo[10] = {}, *lblPulmoInfo[10] = {};
    QPushButton *cmdNuclear[1] = {};
    QPushButton *cmdPulmo[3] = {}; // 0 "Refresh", 2 "View"
    QPushButton *cmdNeuro[2] = {}; // 0 "Refresh", 1 "View"

private:
    void buildRehabilitation(QWidget *page);
    void buildInterpreted(QWidget *page, Department d);
    void buildNeurology(QWidget *page);
    void load(Department d);
    void emptyDetails(Department d);
    ui::FlexGrid *grid(Department d) const;
    QString cell(Department d, const char *key) const;
    ChartHeaderBoxes m_header;
    QGridLayout *m_pulmoLists = nullptr;
};

} // namespace results
