/*
 * Builds the "Send Requests" tab: four tick lists of common exams (laboratory, X-ray, ultrasound,
 * other departments), search buttons under the first three, and the orders grid with Delete and
 * Save beside it. Order rows are added, found and removed only through the OrdersGrid functions.
 * RemoveOrderRowByCode and CheckExamAlreadyOrdered read mPickedExamDept and mPickedExamCode, so a
 * caller sets those first. Deleting a row un-ticks its source item through examList and, for a
 * laboratory order, also drops its profile members from the profile grid given at construction.
 */
#include "chart/orders/SendRequestsTab.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/orders/OrdersGrid.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/TickList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A tick list named so examList can find it by an order row's LIST text. Fixed pitch keeps the
// columns of each item's text aligned.
ui::TickList *tickList(QWidget *parent, const char *name)
{
    auto *list = new ui::TickList(parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedPitch(true);
    // The item's columns run past the name: the list scrolls sideways rather than wrap.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setMinimumHeight(140);
    return list;
}

// A button named so it can be found by object name.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Only a reference to the profile grid is kept, so that grid must outlive the tab.
SendRequestsTab::SendRequestsTab(ui::FlexGrid &profileList, QWidget *parent) : QWidget(parent), m_profileList(profileList)
{
    setObjectName(QStringLiteral("SendRequestsTab"));
    fraCommon = new QGroupBox(QStringLiteral("Common Diagnostic Exams"), this);
    fraCommon->setObjectName(QStringLiteral("fraCommon"));
    lstListLaboratory = tickList(fraCommon, "lstListLaboratory");
    lstListXray = tickList(fraCommon, "lstListXray");
    lstListUltra = tickList(fraCommon, "lstListUltra");
    lstListOthers = tickList(fraCommon, "lstListOthers");
    lstListOthers->setFixedPitch(false);
    // A department line ends in 100 blanks and its code: only the name is for the eye.
    lstListOthers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no eliding and no horizontal scroll bar, the long line is clipped at the list's edge,
    // so the trailing blanks push the code out of view instead of an ellipsis cutting into the
    // name.
    lstListOthers->setTextElideMode(Qt::ElideNone);
    cmdLabMore = button(fraCommon, "cmdLabMore", QStringLiteral("Search Laboratory Exams"));
    cmdXrayMore = button(fraCommon, "cmdXrayMore", QStringLiteral("Search Xray Exams"));
    cmdUltraMore = button(fraCommon, "cmdUltraMore", QStringLiteral("Search Ultrasound Exams"));

    auto *grid = new QGridLayout(fraCommon);
    struct Column {
        const char *caption;
        ui::TickList *list;
        QPushButton *more;
        int stretch;
    };
    // Equal stretch gives four equal columns. Other Departments has no search button, so row 2 of
    // its column stays empty.
    const Column columns[] = {{"Laboratory", lstListLaboratory, cmdLabMore, 3},
                              {"Xray", lstListXray, cmdXrayMore, 3},
                              {"Ultrasound", lstListUltra, cmdUltraMore, 3},
                              {"Other Departments", lstListOthers, nullptr, 3}};
    int c = 0;
    for (const Column &col : columns) {
        grid->addWidget(new QLabel(QLatin1String(col.caption), fraCommon), 0, c);
        grid->addWidget(col.list, 1, c);
        if (col.more)
            grid->addWidget(col.more, 2, c);
        grid->setColumnStretch(c, col.stretch);
        ++c;
    }

    mshflexOrders = new ui::FlexGrid(this);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    // The grid gets exactly as many columns as orderColumns() lists, so every column index the
    // OrdersGrid functions write exists.
    mshflexOrders->setCols(orderColumns().count());
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    auto *actions = new QVBoxLayout;
    actions->addWidget(cmdDelete);
    actions->addWidget(cmdSave);
    actions->addStretch();
    auto *orders = new QHBoxLayout;
    orders->addWidget(mshflexOrders, 1);
    orders->addLayout(actions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The exam lists take three parts of the height and the orders two.
    layout->addWidget(fraCommon, 3);
    layout->addLayout(orders, 2);

    // Double-click and Delete share one handler, so both act on the grid's current row.
    connect(mshflexOrders, &ui::FlexGrid::DblClick, this, &SendRequestsTab::removeCurrentOrder);
    connect(cmdDelete, &QPushButton::clicked, this, &SendRequestsTab::removeCurrentOrder);
}

// Only the three lists built here are matched by object name. lstListOthers is not in this loop,
// so its name and every other name go to examPickerList, and an empty picker gives null.
ui::TickList *SendRequestsTab::examList(const QString &name) const
{
    for (ui::TickList *own : {lstListLaboratory, lstListXray, lstListUltra})
        if (own->objectName() == name)
            return own;
    const ExamPickerList &picker = examPickerList(name);
    return picker ? picker() : nullptr;
}

void SendRequestsTab::addOrder(const ExamOrderRow &order)
{
    AddOrderRow(*mshflexOrders, order);
}

void SendRequestsTab::RemoveOrderRowByCode()
{
    // FindOrderRow answers 0 when the exam is absent, and row 0 is the header, so nothing is
    // removed then.
    if (const int row = FindOrderRow(*mshflexOrders, mPickedExamDept, mPickedExamCode))
        RemoveOrderRow(*mshflexOrders, row);
}

void SendRequestsTab::CheckExamAlreadyOrdered()
{
    // The flag is recomputed from the grid on each call; it is not kept in step as rows change.
    mExamAlreadyOrdered = FindOrderRow(*mshflexOrders, mPickedExamDept, mPickedExamCode) != 0;
}

void SendRequestsTab::removeCurrentOrder()
{
    // Row 0 is the header and Rows() is one past the last row, so a current row outside
    // 1..Rows()-1, including none at all, does nothing.
    const int row = mshflexOrders->Row();
    if (row < 1 || row >= mshflexOrders->Rows())
        return;
    // The row is read before it is removed, because the un-tick and the profile cleanup both need
    // its LIST, item, department and code.
    const ExamOrderRow order = OrderRowAt(*mshflexOrders, row);
    if (ui::TickList *list = examList(order.list)) {
        // findText answers -1 when the text is absent, and then nothing is un-ticked.
        const int at = list->findText(order.item);
        if (at >= 0)
            list->untick(at);
    }
    // Profiles are laboratory exams: another department's code must not take their members.
    if (order.department.trimmed() == QLatin1String("LB"))
        RemoveProfileRows(order.code.trimmed(), m_profileList);
    // Removal runs last; as OrdersGrid states, the only data row is blanked rather than taken off.
    RemoveOrderRow(*mshflexOrders, row);
}

void SendRequestsTab::enableExamLists()
{
    // lstListOthers is not among these six widgets, so this call never changes whether it is
    // enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{lstListLaboratory, lstListXray, lstListUltra, cmdLabMore, cmdXrayMore, cmdUltraMore})
        w->setEnabled(true);
}
