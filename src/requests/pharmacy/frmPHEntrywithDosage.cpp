#include "requests/pharmacy/frmPHEntrywithDosage.h"
#include "platform/ui/GridColumns.h"

const ui::ColumnTable &frmPHEntrywithDosage::columns()
{
    // the base window's columns, its coded dosage headed "Freq." and the free text after it
    static const ui::ColumnTable table = columnsAfterFreq({"DosageText", QStringLiteral("Dosage "), 800, Qt::AlignLeft});
    return table;
}

frmPHEntrywithDosage::frmPHEntrywithDosage(QWidget *parent) : frmPHEntry(Layout{columns(), 12345, true}, parent)
{
    setObjectName(QStringLiteral("frmPHEntrywithDosage"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}
