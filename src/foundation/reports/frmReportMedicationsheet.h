#pragma once
#include "platform/report/PrintSpooler.h"

#include <QDialog>
#include <optional>

namespace report { class ReportViewer; }

// The modal preview window: the command that shows it goes on only once it is closed. Its
// print button is enabled unless the command withholds it.
class frmReportMedicationsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(QWidget *parent = nullptr);

    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    void setDirectPrint(bool direct) { m_directPrint = direct; }
    void setPrintAllowed(bool allowed) { m_printAllowed = allowed; }

    // Fills the viewer from gReport at 100 per cent (errors reach the caller before the
    // window shows), then shows it modally.
    int exec() override;
    void done(int result) override;
    // The print the nurse made from it that was taken; none when she printed nothing.
    std::optional<report::PrintOutcome> printed() const;

    report::ReportViewer *CRViewer1;

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_printAllowed = true;
};

// A size for a preview window: most of the screen, so that a page at its zoom fits.
QSize reportWindowSize(const QWidget *window);
