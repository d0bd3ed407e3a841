#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StationReportsList;
struct RevokeSubject;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

// The chart's "Nurses Activity Request" page: the admission's processed requests, pending
// requests and exams with results, the clinical assessments entered, the cancellation of a
// pending request and the prints of the pending requests.
class NurseActivityTab : public QWidget {
    Q_OBJECT
public:
    // `txtId` is the chart's admission box; `meter` the chart's loading meter.
    NurseActivityTab(QLineEdit *txtId, QProgressBar *meter, QWidget *parent = nullptr);

    // Reloads the three request grids and the assessment list for the admission in txtId.
    // Database errors reach the caller; the grids then hold what was loaded before the error.
    void Get_CanPenProc();
    // Reloads only the pending grid, in its narrower layout. Errors as Get_CanPenProc.
    void Reload_PendingRequests();
    // True when the last reload found pending requests (counted, so a request without a
    // description counts too).
    bool HasPendingRequests() const { return m_pendingCount > 0; }

    // The request grid's columns: the pending grid (13 columns) or the processed and results
    // grids (12), in the standard layout or the pending layout of Reload_PendingRequests.
    enum class Layout { Standard, PendingReload };
    static ui::ColumnTable RequestColumns(bool pending, Layout layout, int gridTwips);
    static const ui::ColumnTable &EmptyRequestColumns();
    static ui::ColumnTable AssessmentColumns(bool showAmount);

    // The designed widths of the grids, in twips.
    static constexpr int kLeftGridTwips = 5955;
    static constexpr int kPendingGridTwips = 5685;

    ui::FlexGrid *mshflexProcessed[3]; // 0 processed, 1 pending, 2 with results
    ui::FlexGrid *mshflexList;
    QLineEdit *txtMessage;
    QGroupBox *fraAssessment;
    QPushButton *imgPendingRequest[2];
    QPushButton *cmdView_0;
    StationReportsList *stationReports; // the "Reports" list

private:
    void layOut(ui::FlexGrid &grid, bool pending, Layout layout);
    void loadPending(Layout layout);
    void loadProcessed(ui::FlexGrid &grid, const QString &kind);
    void loadAssessments();
    void dblClick(int index);
    // True when the grids are to be reloaded afterwards (something was written, or the
    // request was found taken).
    bool cancelPendingRequest();
    // The request on the pending grid's row `row`: every line listed under its number.
    RevokeSubject requestSubject(int row, QStringList &items) const;
    void printPending(int index);

    QLineEdit *m_txtId;
    QProgressBar *m_meter;
    int m_pendingCount = 0;
    ui::KeptSelection *m_picked; // the pending line the nurse picked, across reloads
    QString m_listedId;           // the admission the grids were last filled for
};
