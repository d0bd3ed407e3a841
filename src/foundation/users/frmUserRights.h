#pragma once
#include "platform/ui/Forms.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;
namespace ui { class FlexGrid; }

// Grants and withdraws a nurse's rights. Shown modally with exec(); closes itself after a
// save. The rights are saved for the nurse last picked from the search, whatever the
// search box holds by then, over her line as it was read; each right keeps its whole
// catalogue code.
class frmUserRights : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget *parent = nullptr);
    int exec() override;

    // The code of the nurse whose rights are shown; "" before a pick.
    QString PickedEmployeeCode() const { return m_picked; }
    // The catalogue code of a line of lstRights (0-based).
    QString RightCodeOf(int line) const;

    QGroupBox *fraSearch;
    QLineEdit *txtEmployeeID;
    QPushButton *cmdSearch;
    QLineEdit *txtEmployee;
    QGroupBox *fmeUsers;
    ui::FlexGrid *grdUsers;
    QGroupBox *fraRights;
    QListWidget *lstRights;
    QCheckBox *chkSelectAll;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

private:
    void LoadCatalogue();
    void search();
    void pick();
    void selectAll(bool on);
    void save();
    void showRights(bool on);
    // Marks the rights `line` holds; the save compares the stored line with it.
    void showLine(const QString &line);
    // The picked nurse's line read again, as it is now.
    void showLineNow();
    QStackedLayout *m_stack;
    QString m_picked;
    QString m_shownLine;
};
