#pragma once
// The station's list of patients for discharge or discharged today, as both discharge
// sheets show it.
#include "platform/ui/Units.h"

class QPushButton;
class QWidget;
namespace ui { class ColumnTable; class FlexGrid; }

inline constexpr ui::OleColor kForDischarge = 0x8000, kDischarged = 0x40C0;
inline constexpr ui::OleColor kOddRow = 0xFFFFFF, kEvenRow = 0xFEE2C5;

// Selector, IDNum, HospNum, PatientName, DcrDate, NoticeDate, AdmDate, RoomID, Status.
const ui::ColumnTable &sheetListColumns();

// Fills `g` with the list of gStationCode, its dates as "mm/dd/yyyy hh:mm:ss AM/PM", the rows
// coloured by the legend; an empty list leaves one blank row and `g` disabled. Drawing is
// suspended until the end. A failing read reaches the caller with `g` drawing again.
void FillSheetList(ui::FlexGrid &g);
// The enter-cell step: the selected row keeps its legend colour.
void KeepLegendColour(ui::FlexGrid &g);
// The list's page: the grid (its entered row keeping its legend colour), the legend and
// "Refresh List", made into `grid` and `refresh` for the form to connect.
QWidget *sheetListPage(QWidget *parent, ui::FlexGrid *&grid, QPushButton *&refresh);
