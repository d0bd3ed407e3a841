#pragma once
// The package picker as the charge windows open it, without knowing its window: the chosen
// package's charged items are added to `charges` (EntryGridColumns) and its left-out items
// to `leftOutItems` (ExcludedPackageItemColumns). Returns when the picker is closed.
namespace ui {
class FlexGrid;
}

void PickPackage(ui::FlexGrid &charges, ui::FlexGrid &leftOutItems);
