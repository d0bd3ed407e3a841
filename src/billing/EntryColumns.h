#pragma once
// The columns the four entry grids (post charges, receivable, cash and clinical assessment)
// have in common, numbered as laid out; each window names the columns of its own beside them.
enum EntryCol { Dept = 1, Item = 2, Description = 3, Quantity = 4, UnitPrice = 5, Amount = 6 };
// The editor never opens on this column or any after it (the cash grid's own ends sooner).
constexpr int kFirstHiddenCol = 8;
// A column narrower than this is hidden: the editor skips it.
constexpr int kNarrowestEditable = 20;
