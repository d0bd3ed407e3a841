/*
 * Lets the nurse pick one item issued to an admission from a dialog list. clsIssuedMedicines reads
 * the items through ReadIssuedItems and hands them to pick, which shows frmIssuedItems. take then
 * copies the chosen item's slip and quantity into the public fields. frmIssuedItems fills grid row
 * i+1 from items[i], so the row it reports maps straight back to an index into the items.
 */
#include "components/drugs/IssuedMedicines.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QPushButton>

namespace components {

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString &idNum, const QString &title)
{
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The issued-items list has no connection."));
    // DrugsORCSR true means medicines, so it is passed negated as the `supplies` flag.
    return take(ReadIssuedItems(*m_connection, idNum, !DrugsORCSR), title);
}

QString clsIssuedMedicines::ShowList(const QString &idNum, const QString &chargeSlip, const QString &patientName)
{
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The issued-items list has no connection."));
    return take(ReadIssuedItems(*m_connection, idNum, !DrugsORCSR, chargeSlip),
                QStringLiteral("Charge Slip %1 - %2").arg(chargeSlip.trimmed(), patientName.trimmed()));
}

QString clsIssuedMedicines::take(const QList<IssuedItem> &items, const QString &caption)
{
    // Chargeslip and IssuedQuantity change only when something was picked.
    const std::optional<IssuedItem> got = pick(items, caption);
    if (!got)
        return {};
    Chargeslip = got->chargeSlip;
    IssuedQuantity = got->quantity;
    return got->code;
}

std::optional<IssuedItem> clsIssuedMedicines::pick(const QList<IssuedItem> &items, const QString &caption)
{
    frmIssuedItems list(items, caption);
    list.exec();
    if (list.picked() < 0)
        return std::nullopt;
    // The dialog's index is valid here because pick() only accepts a row between 1 and the item
    // count.
    return items.at(list.picked());
}

const ui::ColumnTable &frmIssuedItems::columns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 1, {}},
        {"ChargeSlip", QStringLiteral("Charge Slip"), 1300, Qt::AlignLeft},
        {"ItemID", QStringLiteral("Code"), 1200, Qt::AlignLeft},
        {"ItemName", QStringLiteral("Description"), 4600, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty. Issued"), 1100, Qt::AlignRight},
    };
    return columns;
}

frmIssuedItems::frmIssuedItems(const QList<IssuedItem> &items, const QString &caption, QWidget *parent)
    : QDialog(parent), m_count(int(items.size()))
{
    setObjectName(QStringLiteral("frmIssuedItems"));
    setWindowTitle(caption);
    grdItems = new ui::FlexGrid(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    layOutPickList(*this, nullptr, grdItems, cmdOK, cmdCancel);
    resize(640, 380);

    const ui::ColumnTable &cols = columns();
    cols.apply(*grdItems);
    // There is always one row besides the header, so an empty list still shows a single blank row.
    grdItems->setRows(std::max(2, m_count + 1));
    for (int i = 0; i < m_count; ++i) {
        cols.setText(*grdItems, i + 1, "ChargeSlip", items[i].chargeSlip);
        cols.setText(*grdItems, i + 1, "ItemID", items[i].code);
        cols.setText(*grdItems, i + 1, "ItemName", items[i].name);
        cols.setText(*grdItems, i + 1, "Quantity", items[i].quantity.toString());
    }
    // The cursor starts on the first data row, so OK or Return alone picks the first item.
    grdItems->setRow(1);

    ui::Keys::of(grdItems).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            // After picking, the key is cleared so the grid does not go on to handle Return
            // itself.
            key = 0;
            pick();
        }
    });
    connect(grdItems, &ui::FlexGrid::DblClick, this, &frmIssuedItems::pick);
    connect(cmdOK, &QPushButton::clicked, this, &frmIssuedItems::pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmIssuedItems::pick()
{
    const int row = grdItems->Row();
    // A row outside 1 to the item count, such as the blank row of an empty list or the header,
    // leaves the dialog open.
    if (row < 1 || row > m_count)
        return; // the blank row of an empty list picks nothing
    m_picked = row - 1;
    accept();
}

} // namespace components
