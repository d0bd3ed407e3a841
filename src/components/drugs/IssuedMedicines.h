#pragma once
#include "components/Component.h"
#include "components/drugs/IssuedItemsData.h"

#include <QDialog>
#include <QList>
#include <optional>

class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace components {

// Gaspol.clsIssuedMedicines: the nurse picks one of the items issued to an admission.
class clsIssuedMedicines : public Component {
public:
    bool DrugsORCSR = true; // true: medicines, false: supplies

    // The pick list of the admission's issued items, titled `title`; answers the picked
    // item's code and sets Chargeslip and IssuedQuantity, or "" (both left as they were)
    // when nothing was picked. A failing read reaches the caller.
    QString ListIssuedbyDrugs(const QString &idNum, const QString &title);
    // The same pick kept to one charge slip; the list's caption names the patient.
    QString ShowList(const QString &idNum, const QString &chargeSlip, const QString &patientName);

    QString Chargeslip;
    db::Quantity IssuedQuantity;

protected:
    // Shows the list and answers the picked row; nothing when cancelled. Tests replace it.
    virtual std::optional<IssuedItem> pick(const QList<IssuedItem> &items, const QString &caption);

private:
    QString take(const QList<IssuedItem> &items, const QString &caption);
};

// The pick list's window.
class frmIssuedItems : public QDialog {
    Q_OBJECT
public:
    frmIssuedItems(const QList<IssuedItem> &items, const QString &caption, QWidget *parent = nullptr);

    ui::FlexGrid *grdItems;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The picked row (an index into the items) after exec(); -1 when cancelled.
    int picked() const { return m_picked; }
    static const ui::ColumnTable &columns();

private:
    void pick();
    int m_count;
    int m_picked = -1;
};

} // namespace components
