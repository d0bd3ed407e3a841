#pragma once
// A radiology section's results of the patient picked in the ward list, by hospital number,
// and the interpretation of the row clicked. The section is gInquiryDept when the window is
// made.
#include "platform/ui/Forms.h"

class QGroupBox;
class QPushButton;
class QTextEdit;
namespace ui { class FlexGrid; }

namespace results {

class frmXray : public ui::Dialog {
    Q_OBJECT
public:
    // Loads at once: "XR", "US" or "CT" in gInquiryDept queries its procedure with
    // gCurrentHospNum; any other value queries nothing. A failing query is shown with the
    // error notice and leaves the empty grid.
    explicit frmXray(QWidget *parent = nullptr);

    QGroupBox *fraXrayList, *fraXray;
    ui::FlexGrid *mshflexXray;
    QTextEdit *txtXrayInterp;
    QPushButton *cmdOption[2];

    // The clicked row's interpretation shown and "&Print" on; nothing without result rows.
    void RowClick();

private:
    void Load();
    bool m_hasRows = false;
};

} // namespace results
