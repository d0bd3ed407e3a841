#pragma once
// The charge entry grid as the post-charges and receivable windows lay it out, and as the
// package picker fills it: ChargeRowColumns, then the package, the doctors' meal amount and
// remarks, and the dosage.
namespace ui {
class ColumnTable;
}

const ui::ColumnTable &EntryGridColumns();
