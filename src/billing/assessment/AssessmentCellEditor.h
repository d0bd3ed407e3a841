#pragma once
#include "platform/db/Money.h"

#include <QString>

class frmAssessmentClinical;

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
    bool quantityStep();
    bool oxygenQuantity(const QString &typed);
    bool statStep();
    bool unitPriceStep();
    // The row's amount from its cells, with its own stat answer.
    db::Money amountOf() const;
    // Hides the editor after a refused quantity.
    void refuseQuantity(const QString &message);

    int row() const;
    QString cell(const char *key) const;
    void setCell(const char *key, const QString &text);

    frmAssessmentClinical &f;
};
