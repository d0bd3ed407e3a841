#pragma once
// The chart's "Send Requests" tab: the common exams of the laboratory, X-ray and
// ultrasound, the other departments, and the orders grid the picks land in.
#include "foundation/ExamOrderRow.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
namespace ui {
class FlexGrid;
class TickList;
} // namespace ui

class SendRequestsTab : public QWidget {
    Q_OBJECT
public:
    // `profileList` is the chart's hidden grid of the members of the profiles on order.
    SendRequestsTab(ui::FlexGrid &profileList, QWidget *parent);

    QGroupBox *fraCommon;
    ui::TickList *lstListLaboratory, *lstListXray, *lstListUltra, *lstListOthers;
    QPushButton *cmdLabMore, *cmdXrayMore, *cmdUltraMore;
    ui::FlexGrid *mshflexOrders;
    QPushButton *cmdDelete, *cmdSave;

    // The exam being handled by one of the tab's lists (its item's text, department and
    // code), and whether it is on order.
    QString mPickedItemText;
    QString mPickedExamDept;
    QString mPickedExamCode;
    bool mExamAlreadyOrdered = false;

    // One of the ten exam lists by the name an order row's LIST holds: the tab's three or a
    // picker's (its window created hidden when missing). Null for any other name.
    ui::TickList *examList(const QString &name) const;

    // Adds an order by the grid's one rule (row 1 while its DEPT is "", else a new row).
    void addOrder(const ExamOrderRow &order);
    // The nurse took the tick off the picked exam: its first order row goes (the only row is
    // blanked). The list is left alone.
    void RemoveOrderRowByCode();
    // mExamAlreadyOrdered: the picked department's exam is on the grid.
    void CheckExamAlreadyOrdered();
    // Double-click or "&Delete": the current row goes, its source item is un-ticked (found
    // by its text in the list its LIST names; nothing when the list holds no such text) and
    // a profile's members leave the profile grid. No question, no message.
    void removeCurrentOrder();

    // The lists and search buttons as designed, all enabled (every load of the chart).
    void enableExamLists();

private:
    ui::FlexGrid &m_profileList;
};
