#pragma once
// The parts the charge and assessment entry windows share around their entry grids.
#include "foundation/charges/ChargeWindowSetup.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class EntryGrid;
class ListView;
} // namespace ui

// "&Delete" on the grid's current row: a row without entries is refused, another asked by its
// description, and gone on Yes.
void DeleteCurrentLine(ui::EntryGrid &entry);
// The header boxes of `form` as the chart copied them (by name).
void fillHeaderBoxes(QWidget &form, const ChargeWindowSetup &setup);
// The opener's steps: the department list, the station and the header boxes.
void fillEntryWindow(QWidget &form, ui::ListView &departments, QLabel &deptCode, const ChargeWindowSetup &setup);
// The window's rows, top to bottom: the header, the grid with the department list beside
// it, the message and command line, the list of what was entered.
void layOutEntryWindow(QWidget *form, QWidget *header, QWidget *grid, QWidget *departments, QBoxLayout *commands,
                       QWidget *list);
