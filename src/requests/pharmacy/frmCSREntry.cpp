/*
 * Specialises the medicine entry window for central supply requests. It hands the base constructor
 * a trimmed column table and a Kind carrying the supply revenue, prompts and messages, and it
 * replaces the code step and the failure notice. Both tables are built once as function statics.
 * The base window runs the grid, the other entry steps and the save, calling codeStep on Enter in
 * the code cell and ReportFailure when a key press throws.
 */
#include "requests/pharmacy/frmCSREntry.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/RequestGate.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <stdexcept>
#include <string_view>

namespace {

const QString kSupply = QStringLiteral("CS");
const QString kSupplies = QString::fromLatin1(components::kSupplyClass);

} // namespace

const ui::ColumnTable &frmCSREntry::columns()
{
    // the medicine window's columns without the generic flag, the dosage kept but hidden
    static const ui::ColumnTable table = [] {
        // Starts from the ten medicine columns and drops Generic, leaving nine.
        const ui::ColumnTable &base = frmPHEntry::columns();
        std::vector<ui::GridColumn> cols;
        for (int c = 0; c < base.count(); ++c) {
            ui::GridColumn column = base.at(c);
            const std::string_view key = column.key;
            if (key == "Generic")
                continue;
            // Dosage stays, at zero width, because the base window still looks it up by key;
            // Form_Load locks it for supplies.
            if (key == "Dosage")
                column.twips = 0;
            if (key == "Remarks")
                column.heading = QStringLiteral("Remarks ");
            cols.push_back(column);
        }
        return ui::ColumnTable(std::move(cols));
    }();
    return table;
}

const frmPHEntry::Kind &frmCSREntry::supplyKind()
{
    // The fields follow Kind's order. medicine is false, so the base window skips the dosage
    // checks and generic cells. Under the STAT bypass, Enter adds a row only in columns left of
    // UnitPrice. Save errors are shown under "Warning".
    static const Kind kind{
        kSupply,
        kSupplies,
        QStringLiteral("Central Supply Request Entry"),
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
                       "Activity) and Central Supplies department will be notified. Once processed, requests will be transferred "
                       "to list of processed requests."),
        QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>."),
        {
            {"Code", 5, false, QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.")},
            {"Description", 35, false, {}},
            {"Dosage", 8, false, {}},
            {"Quantity", 0, true, QStringLiteral("Type Quantity to request then Press <Enter>.")},
            {"Amount", 3, true, {}},
            {"Remarks", kRemarksLength, false, QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
            {"Stat", 0, false,
             QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>.")},
        },
        false,
        "UnitPrice",
        7, // leaving any cell left of the unit price offers the row
        QStringLiteral("Central Supply"),
        QStringLiteral("Please enter supplies to request."),
        QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."),
        QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! \r\n"
                       "Do you want to save the request(s)?"),
        QStringLiteral("Error while saving requested supplies.  "),
        true,
        QStringLiteral("CSSR REQUEST FORM"),
    };
    return kind;
}

// 10700 is the grid's minimum width in twips, and false leaves out the dosage-text column.
frmCSREntry::frmCSREntry(QWidget *parent) : frmPHEntry(Layout{columns(), 10700, false, supplyKind()}, parent)
{
    setObjectName(QStringLiteral("frmCSREntry"));
}

bool frmCSREntry::codeStep()
{
    const int row = mshflexEntry->Row();
    // The entry is copied into an empty code cell before any check, so a row refused without
    // clearing still shows what was typed.
    if (cell(row, "Code").trimmed().isEmpty())
        setCell(row, "Code", txtEntry->text());
    // A text reading above zero counts as a typed code, e.g. "0123" reads 123. Text reading 0,
    // such as letters of a name, opens the supply list, and an empty pick ends the step.
    const bool typed = db::val(txtEntry->text()) > 0;
    if (!typed && !picked(SupplyList()))
        return false;
    // typed or picked alike
    if (restrictedForCashBasis())
        return false;
    components::DrugItem &drug = drugItem();
    if (!found(drug))
        return false;
    // A non-zero Status marks the item inactive; the notice words differ only by typed or picked.
    if (drug.Status) {
        ui::Notify(typed ? QStringLiteral("Record is inactive. Please check build of items.")
                         : QStringLiteral("Record is inactive. Please check build file of items."),
                   ui::Icon::Warning);
        ClearCurrentRow();
        return false;
    }
    // The entry becomes the item's own code before the duplicate and pending checks, so they
    // compare real codes.
    txtEntry->setText(drug.DrugCode);
    const QString code = txtEntry->text();
    if (IsDuplicateItem(code)) {
        ui::Notify(typed ? QStringLiteral("Can't request the same supply.") : QStringLiteral("Can't Request the Same Supply."));
        ClearCurrentRow();
        return false;
    }
    const QString idNum = gCurrentChart.admission.idNum;
    if (CheckExamPending(idNum, code, kSupply) || CheckExamProcessedToday(idNum, code, kSupply)) {
        ClearCurrentRow();
        return false;
    }
    setCell(row, "Code", code);
    setCell(row, "Description", ItemDescription(drug));
    const QString price = PlainAmount(itemPrice(drug, code));
    setCell(row, "Amount", price);
    setCell(row, "UnitPrice", price);
    setCell(row, "Quantity", QStringLiteral("1"));
    // Under the bypass a new row starts as STAT.
    setCell(row, "Stat", gStatBypass ? QStringLiteral("Y") : QStringLiteral("N"));
    // Stock is checked last, after the cells are filled; a refusal clears the row.
    return !stockRefused(drug);
}

void frmCSREntry::ReportFailure(const std::exception &e)
{
    // the rows stay: the nurse may save what was entered before the error
    ui::Notify(QStringLiteral("Error While Selecting Supply.  ") + ErrorDescription(e));
}
