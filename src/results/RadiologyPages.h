#pragma once
// The X-ray, ultrasound and CT-scan pages of the chart's results tab: each a list of the
// admission's results, the details and interpretation of the clicked one, "Refresh" and
// "View".
#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace results {

struct RadiologyPrintSource;

// The chart's header boxes the pages read: the admission in txtId, the rest for printing.
struct ChartHeaderBoxes {
    QLineEdit *txtId, *txtPno, *txtPatient, *txtDoctor2, *txtStatus, *txtAge, *txtSex, *txtRoom;
    QLineEdit *txtBloodType = nullptr; // the laboratory's printed table
};

class RadiologyPages : public QObject {
    Q_OBJECT
public:
    // Builds the pages into sub-tabs 0 to 2 of `tabs`.
    RadiologyPages(QTabWidget &tabs, const ChartHeaderBoxes &header);

    static const ui::ColumnTable &ListColumns();

    // The loaders: the page's list afresh for the admission in txtId, its interpretation box
    // emptied; the X-ray loader also empties the detail values of all three pages. Errors
    // reach the caller with the rows written so far.
    void Get_XrayResults() { load(0); }
    void Get_UltraResults() { load(1); }
    void Get_CTResults() { load(2); }
    // The row click of a page's list: the clicked result's details and interpretation, and
    // "View" enabled; on an empty list only "View" disabled. A failing read is shown with
    // the error notice and leaves what was filled.
    void RowClick(int page);
    // The page's buttons: 0 "Refresh" reloads the list, 2 "View" previews the current row's
    // result and then disables "View". A failure is shown with the error notice; "View"
    // then stays enabled.
    void ButtonClick(int page, int index);
    // Another admission: every list, detail, box emptied and every "View" disabled.
    void Clear();
    // The print source of the page's current row and the chart's header.
    RadiologyPrintSource ChartPrintSource(int page) const;

    ui::FlexGrid *mshflexXray, *mshflexUltra, *mshflexCT;
    QTextEdit *txtXrayInterp, *txtUltraInterp, *txtCTInterp;
    QGroupBox *fraXray, *fraUltra, *fraCT;
    QLabel *lblXrayInfo[36] = {};
    QLabel *lblHead[6] = {};
    // Index 0 "Refresh", 2 "View"; index 1 does not exist.
    QPushButton *cmdResultX[3] = {}, *cmdResultU[3] = {}, *cmdCTExit[3] = {};

private:
    struct Page {
        ui::FlexGrid *grid;
        QTextEdit *box;
        QPushButton **buttons;
    };
    void build(QTabWidget &tabs, int page);
    void load(int page);
    void emptyDetails(int page);
    Page m_pages[3];
    ChartHeaderBoxes m_header;
};

} // namespace results
