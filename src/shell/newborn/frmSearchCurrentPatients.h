#pragma once
#include "platform/ui/Forms.h"
#include "shell/ListInParts.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; class ColumnTable; }

// "Search Mother": the current patients by last name, for the newborn entry. Set SearchKey,
// exec(), then read strName ("" when nothing was picked). A double-click on a patient writes
// the mother's name, her admission and the baby's name parts into frmNewBornEntry and
// closes. Every load forgets the ward list's current patient. A failing load shows the error
// notice and leaves the list empty.
class frmSearchCurrentPatients : public ui::Dialog, public ui::SingleInstance<frmSearchCurrentPatients> {
    Q_OBJECT
public:
    frmSearchCurrentPatients();
    int exec() override;

    QString SearchKey() const { return m_searchKey; }
    void setSearchKey(const QString &s) { m_searchKey = s; }
    QString strName;

    static const ui::ColumnTable &columns();
    QLineEdit *txtSearch; // index 0
    QPushButton *Command1;
    ui::FlexGrid *MSHFlexList;
    QLabel *lblTitle;

    void LoadList();

private:
    void pick();
    void layOutGrid(bool opening);
    QString m_searchKey;
    ListInParts m_list;
};
