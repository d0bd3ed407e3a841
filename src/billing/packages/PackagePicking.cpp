/*
 * Opens the package picker modally over the two grids it copies the chosen package into.
 */
#include "billing/engine/PackagePicking.h"
#include "billing/packages/frmListPackage.h"

void PickPackage(ui::FlexGrid &charges, ui::FlexGrid &leftOutItems)
{
    frmListPackage picker;
    picker.setSourceGrid(&charges);
    picker.setPackageGrid(&leftOutItems);
    picker.exec();
}
