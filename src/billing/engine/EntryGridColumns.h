#pragma once
// The charge entry grid as the post-charges and receivable windows lay it out and the package
// picker fills it, one ChargeEntryRow a line: "#", department, item, description, quantity,
// unit price, amount, inventory location, AR code, look-up price, package picker's column,
// PSI flag or approving supervisor, initial and last PSI reading, tank number (ChargeRowColumns),
// then package, doctors' meal amount and remarks, dosage.
namespace ui {
class ColumnTable;
}

const ui::ColumnTable &EntryGridColumns();

// ExcludedPackageItemRow, the package-items grid of the charge windows: one item left out of
// a package per row (item, revenue, description, quantity, unit price, location, package).
const ui::ColumnTable &ExcludedPackageItemColumns();
