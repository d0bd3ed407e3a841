#pragma once
#include "platform/ui/Forms.h"

class HomeCarePlanTarget;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; class ColumnTable; }

// The pick list of the station's home care plans, opened by a discharge instructions sheet:
// the sheet writes its search text into txtSearchStr and calls exec(). The list is filled once,
// as the dialog opens, with the active plans of gStationCode whose description starts with
// the text; it is disabled when none match. Enter in the box searches again (a search finding
// none says so and selects the text). A double-click or Enter on a line hands the plan to the
// sheet and closes; "&Cancel" closes without a pick. A failing query shows the error notice and leaves
// the list empty.
class frmSearchHCP : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSearchHCP(HomeCarePlanTarget &sheet, QWidget *parent = nullptr);
    int exec() override;

    static const ui::ColumnTable &columns();

    QLineEdit *txtSearchStr;
    ui::FlexGrid *grdDispWindow;
    QLabel *lblHint;
    QPushButton *cmdCancel;

private:
    // The plans starting with the typed text into the list; false when the read failed (the
    // error notice told it).
    bool fill();
    void pick();
    HomeCarePlanTarget &m_sheet;
};
