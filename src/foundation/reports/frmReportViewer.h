#pragma once
#include <QWidget>

class QFrame;
namespace report { class ReportViewer; }

// The modeless preview window: one new instance per preview, a child window of the main
// window when one hosts it (a window of its own otherwise), deleted when closed. It shows the report that was in gReport when it
// opened and keeps it, so closing another viewer or opening another report leaves it working.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget *parent = nullptr);

    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    void setDirectPrint(bool direct) { m_directPrint = direct; }
    // Whether its print button is enabled; decided by the command that opens it.
    void setPrintAllowed(bool allowed) { m_printAllowed = allowed; }

    // Shows the window, lets it paint its "Generating report..." picture, then fills the
    // viewer from gReport at 125 per cent. Errors (db::DbError, report::ReportError) reach the caller.
    void open();

    report::ReportViewer *CRViewer1;
    QFrame *pctGenerate;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void centreGenerate();
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_printAllowed = true;
};
