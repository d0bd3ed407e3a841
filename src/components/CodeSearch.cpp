/*
 * Picks one coded record (a doctor, company, station, dosage or other revenue) from search
 * results. SearchListing uses a single match directly. With several matches, it opens
 * frmCodeSearch, where Enter or a double-click takes the current grid row and Cancel returns 0,
 * and then walks the recordset to the chosen row. The chosen fields are copied into the record
 * member for that listing.
 */
#include "components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

// A narrow selector column, then code and name.
const ui::ColumnTable &frmCodeSearch::columns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 200, {}},
        {"Code", QStringLiteral("Code"), 1400, Qt::AlignLeft},
        {"Name", QStringLiteral("Name"), 4600, Qt::AlignLeft},
    };
    return columns;
}

frmCodeSearch::frmCodeSearch(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmCodeSearch"));
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdList, 1);
    layout->addLayout(bottom);
    resize(ui::twipsToPixelsX(6800, this), ui::twipsToPixelsY(4500, this));

    // Stores the grid row under the cursor, counted so that 1 is the first record, and closes the
    // dialog as accepted.
    auto pick = [this] {
        m_picked = grdList->Row();
        accept();
    };
    // Enter is swallowed so the grid does not act on it, and it picks the row like a double-click.
    ui::Keys::of(grdList).onKeyDown([pick](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(grdList, &ui::FlexGrid::DblClick, this, pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// m_picked is reset to 0 so that Cancel returns 0. The cursor starts on row 1, so Enter right away
// picks the first record.
int frmCodeSearch::pickFrom(const QString &caption, const db::Recordset &rows)
{
    setWindowTitle(caption);
    m_picked = 0;
    grdList->Clear();
    grdList->setRows(2);
    columns().apply(*grdList);
    grdList->setDataSource(rows, ui::FlexGrid::Headings::Keep);
    grdList->setRow(1);
    grdList->setCol(1);
    grdList->setFocus();
    exec();
    return m_picked;
}

bool clsCodeSearch::SearchListing(const QString &text, int listing)
{
    db::Recordset rs = find(text, listing);
    // No match means nothing is picked, and the record members keep their previous values.
    if (rs.isEmpty())
        return false;
    if (rs.RecordCount() > 1) {
        const char *caption = listing == 1 ? "Doctors" : listing == 3 ? "Companies" : listing == 10 ? "Stations"
                            : listing == 16 ? "Dosages" : "Other Revenue";
        frmCodeSearch window;
        const int row = window.pickFrom(QLatin1String(caption), rs);
        // 0 means the dialog was cancelled. The header row is never a pick.
        if (row < 1)
            return false;
        // Grid row n is the nth record: picking row 3 moves the recordset forward twice from the
        // first record.
        for (int i = 1; i < row; ++i)
            rs.MoveNext();
    }
    switch (listing) {
    case 1:
        DoctorRecord = {rs["Code"].text(), rs["LastName"].text(), rs["FirstName"].text(), rs["MiddleName"].text()};
        break;
    case 3:
        CompanyRecord = {rs["Code"].text(), rs["Name"].text()};
        break;
    case 10:
        StationRecord = {rs["Code"].text(), rs["Name"].text()};
        break;
    case 16:
        // A null doses-per-day value is stored as 0.
        DosageRecord = {rs["Code"].text(), rs["DosesPerDay"].isNull() ? 0 : rs["DosesPerDay"].toInt32()};
        break;
    // Any listing code other than 1, 3, 10 or 16 fills the other-revenue record with its eight
    // rates.
    default:
        OtherRevenueRecord = {rs["Code"].text(), rs["Name"].text(), db::Money::fromVariant(rs["RateA"].value()),
                              db::Money::fromVariant(rs["RateB"].value()), db::Money::fromVariant(rs["RateC"].value()),
                              db::Money::fromVariant(rs["RateD"].value()), db::Money::fromVariant(rs["RateE"].value()),
                              db::Money::fromVariant(rs["RateF"].value()), db::Money::fromVariant(rs["RateG"].value()),
                              db::Money::fromVariant(rs["RateH"].value())};
    }
    return true;
}

} // namespace components
