#pragma once
#include "platform/ui/Forms.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; }

// Picks one nurse of the station. Show it with exec(), then read gPickedEmployeeId and
// gPickedEmployeeName: both empty when it closed without a pick.
class frmUser : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget *parent = nullptr);
    int exec() override;

    QLineEdit *txtEmployeeID;
    QLineEdit *txtEmployee;
    QPushButton *cmdSearch;
    QGroupBox *fmeUsers;
    ui::FlexGrid *grdUsers;
    QPushButton *cmdClose;

private:
    void search();
    void pick();
};
