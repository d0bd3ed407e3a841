#pragma once
#include "platform/db/values/Money.h"

#include <QString>
#include <QStringList>

class frmAssessmentClinical;
namespace exams { struct FoundExam; }

// What Enter does in the assessment grid's cell editor: the department check, the quantity
// with its laboratory maximum, stock, oxygen reading and stat/holiday steps, and the unit
// price. The PSI mark (column 11) and the stat answer (StatHoliday) belong to their row, so
// one line's answers never price another.
//
// A step that refuses tells the nurse, changes only the cells it names and answers false.
// A failing query or component call throws to the grid engine, which puts the rows back
// and reports it.
class AssessmentCellEditor {
public:
    explicit AssessmentCellEditor(frmAssessmentClinical &form) : f(form) {}

    // Enter on column `col` of the current row: true hands the key to the row advance.
    bool Enter(int col);

private:
    bool departmentStep();

    // the item code (AssessmentItemSteps.cpp)
    bool itemStep();
    bool inventoryItem();
    bool doctorItem();
    bool serviceItem(const exams::FoundExam &service);
    bool examItem(const QString &dept);
    // The found service or exam into the row at `price`; false (after telling) when the
    // row's department already has it.
    bool putFound(const exams::FoundExam &found, const QString &duplicateMessage);
    bool noLocationItem(const QString &dept);
    // Quantity 1, the remarks dialog and the fixed-rate flag, then the zero-price check;
    // false when the dialog was closed without the specimen the line needs.
    bool completeLine(const QString &fixRate);
    bool zeroPriceCheck();
    // The rate letter of a service or exam; `byAccommodation` also for the CT and heart station.
    QString rateLetter(bool byAccommodation) const;
    bool refused(const QString &message, int icon = 0);

    bool quantityStep();
    bool oxygenQuantity(const QString &typed);
    bool statStep();
    bool unitPriceStep();
    // The row's amount from its cells, with its own stat answer.
    db::Money amountOf() const;
    // Hides the editor after a refused quantity.
    void refuseQuantity(const QString &message);
    // True when `typed` is past what the quantity or the line amount columns keep, after telling.
    bool quantityPastCeiling(const QString &typed);

    int row() const;
    QString cell(const char *key) const;
    void setCell(const char *key, const QString &text);

    frmAssessmentClinical &f;
    QStringList m_rowBeforeEnter; // the item code's row as it was, for a cancelled line
};
