#pragma once
#include "foundation/settings/ProgramSettingsData.h"
#include "platform/ui/Forms.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// "Program Settings": whether new-born entry is offered and whether a new-born's birth date
// and time follow the server clock. Shown modally after validation and right "28".
class frmSettings : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QCheckBox *chkNewBornEntry;
    QCheckBox *chkBdayServerDateTime;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

signals:
    // After a successful save; gIsAllowNewBornEntry already holds the saved value.
    void saved();

private:
    void Load();
    void Save();
    ShownProgramSettings m_shown; // what the boxes were read from: the save writes over it only
};
