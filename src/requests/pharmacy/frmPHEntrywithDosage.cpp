#include "requests/pharmacy/frmPHEntrywithDosage.h"
#include "platform/ui/GridColumns.h"

#include <string_view>


const ui::ColumnTable &frmPHEntrywithDosage::columns()
{
    // the base window's columns, its coded dosage headed "Freq." and the free text after it
    static const ui::ColumnTable table = [] {
        const ui::ColumnTable &base = frmPHEntry::columns();
        std::vector<ui::GridColumn> cols;
        for (int c = 0; c < base.count(); ++c) {
            cols.push_back(base.at(c));
            if (std::string_view(cols.back().key) == "Dosage") {
                cols.back().heading = QStringLiteral("Freq. ");
                cols.push_back({"DosageText", QStringLiteral("Dosage "), 800, Qt::AlignLeft});
            }
        }
        return ui::ColumnTable(std::move(cols));
    }();
    return table;
}

frmPHEntrywithDosage::frmPHEntrywithDosage(QWidget *parent) : frmPHEntry(Layout{columns(), 12345, true}, parent)
{
    setObjectName(QStringLiteral("frmPHEntrywithDosage"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}
