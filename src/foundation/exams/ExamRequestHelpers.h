#pragma once
// What the request paths run while a nurse picks an exam or an item for the patient open
// in the chart: the duplicate checks, the specimen and STAT default of a laboratory exam,
// the patient's transplant, dialysis and title tags, and the bookkeeping of laboratory
// profiles in a profile grid (one row per member exam of each profile on order).
//
// Failures: nothing here catches an error. A failing query throws db::DbError to the
// calling operation, with whatever was already changed (state, title, grid rows).
#include "foundation/exams/ExamRequestData.h"

#include <QString>
#include <optional>

class QAbstractButton;
class QListWidget;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The Routine (index 0) and Stat (index 1) options of the exam remarks dialog.
class StatOptionButtons {
public:
    virtual ~StatOptionButtons() = default;
    virtual QAbstractButton *Option1(int index) const = 0;
};

// True (after telling the nurse when it was requested) when a request for the same item is
// still pending: the caller refuses the pick.
bool CheckExamPending(const QString &idNum, const QString &code, const QString &departmentCode);
// True when the item was processed today and the nurse chose not to repeat it.
bool CheckExamProcessedToday(const QString &idNum, const QString &code, const QString &departmentCode);
// When the item was posted today, asks whether to repeat it: True (do not add the item)
// on No, False on Yes or when it was not posted today.
bool CheckItemPostedToday(const QString &idNum, const QString &itemCode, const QString &departmentCode);

// The specimen of a laboratory exam: its description ("None" when it has none, "" when there
// are several to choose from); gSpecimenId and `specimenCode` get its code ("0", ""), and
// gMultipleSpecimens whether there are several.
QString GetLabExamSpecimen(const QString &examCode, QString *specimenCode = nullptr);

// Chooses Routine or Stat on the remarks dialog by the exam's catalogue flag ("Y" always
// STAT, "N" never) or, without one, by the server's clock: Stat on Saturdays and after
// 17:00:00. An exam not in the catalogue leaves the options as they are.
void SetStatOptions(const QString &examCode, StatOptionButtons &form);

// Reads the chart's admission's transplant and dialysis codes into gTransplantId,
// gDialysisId and their labels, and rebuilds the chart's title from its base caption with
// the executive package, VIP, senior-citizen and admission package marks. An admission
// without flags (an out-patient visit) changes nothing.
void LoadPatientTags();
// The same from tags read before (the chart's header); reads nothing when they know the
// senior-citizen answer.
void LoadPatientTags(const std::optional<PatientTags> &tags);

// The profile grid's columns, and its empty set-up (two rows, one blank data row).
const ui::ColumnTable &profileColumns();
void SetUpProfileGrid(ui::FlexGrid &grid);

// True when the exam is a profile; its members are then added to the profile grid (row 1
// first while it is blank).
bool LoadProfileExams(const QString &examCode, ui::FlexGrid &profileGrid);
// Appends every row of `from` to `to` (row 1 first while it is blank); nothing when `from`
// is empty (its first row blank).
void AppendProfileRows(const ui::FlexGrid &from, ui::FlexGrid &to);
// True (after a warning naming it) when an exam of the orders grid, its code in
// `examColumn`, is a member listed in the profile grid.
bool CheckOrdersInProfile(const ui::FlexGrid &profileGrid, const ui::FlexGrid &orders, qint16 examColumn);
// Takes every member of the profile grid off the orders grid; the last row left is blanked
// rather than removed. For the chart's orders grid (exam column 2) a row that came from the
// laboratory list unticks its item in `laboratoryList`, found by its text (a plain list
// gets the item back at its end).
void RemoveProfileExamsFromOrders(ui::FlexGrid &profileGrid, ui::FlexGrid &orders, qint16 examColumn,
                                  QListWidget *laboratoryList = nullptr);
// True (after a warning naming the profile) when the exam is a member of a profile on order.
bool CheckExamInOrderedProfile(const QString &examCode, const ui::FlexGrid &profileGrid);
// Takes the members of the profile off the profile grid, keeping one blank row at least.
void RemoveProfileRows(const QString &profileCode, ui::FlexGrid &profileGrid);
