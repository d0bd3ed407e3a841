#pragma once
// "Verified Results": the station's verified laboratory, X-ray, CT and ultrasound results
// waiting to be printed, one tab each; each printed result leaves its list.
#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace ui { class FlexGrid; }

namespace results {

class frmAutoPrint : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmAutoPrint(QWidget *parent = nullptr);
    // The lists loaded first; with nothing to print the nurse is told so and the window is
    // never shown (Rejected).
    int exec() override;

    QTabWidget *tabViewResults;
    ui::FlexGrid *grdResults, *mshflexRadiology[3];
    QLabel *lblStatus, *lblXray, *lblCT, *lblUltra;
    QProgressBar *pbarPrint, *pbarXray, *pbarCT, *pbarUltra;
    QPushButton *cmdPrint, *cmdAll, *cmdClose;
    QPushButton *cmdPrintTag, *cmdXrayPrintAll, *cmdXrayExit;
    QPushButton *cmdPrintCT, *cmdPrintAllCT, *cmdCTExit;
    QPushButton *cmdPrintUltra, *cmdPrintAllUltra, *cmdUltraExit;

    void LoadAllLists();
    void LoadLabList();
    // Kind 1 X-ray, 2 CT scan, 3 ultrasound.
    void LoadRadiologyList(int kind);
    // Only the tabs with rows on, the first of them selected; none: the nurse told and the
    // window closed. False then.
    bool ShowTabsWithResults();
    // The viewer for grdResults' current row; the request marked printed only when the viewer
    // says it printed. Errors reach the caller.
    bool PrintLabResult();

    void PrintTaggedLab();
    void PrintTaggedRadiology(int kind);
    // Every row of tab `tab` (0 laboratory, 1 to 3 the kinds), each under its own trap.
    void PrintAll(int tab);

private:
    // The current row's radiology result printed and marked; false when the request has no
    // result row yet (it stays listed). Errors reach the caller.
    bool PrintRadiologyRow(int kind);
    ui::FlexGrid &grid(int tab) const;
    QLabel &status(int tab) const;
    QProgressBar &progress(int tab) const;
    QPushButton &printTagged(int tab) const;
    void buildTab(int tab);

    bool m_hasRows[4] = {};
    bool m_printingAll = false;
    bool m_closed = false;
};

} // namespace results
