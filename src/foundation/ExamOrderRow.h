#pragma once
// One exam on the chart's orders grid, waiting to be sent: columns 1 to 18 of the grid.
// Every writer (the chart's lists, the department pickers, the request entry window)
// fills one and hands it to the chart, which adds it by its one rule; the windows below the
// chart reach it through chartHooks().addExamOrder.
#include <QString>

struct ExamOrderRow {
    QString department;  // DEPT: two-letter code ("LB" for the laboratory)
    QString code;        // CODE
    QString description; // DESCRIPTION
    QString quantity;    // QTY: "1" for picks from lists
    QString amount;      // AMOUNT: price as text, "" when none was found
    QString section;     // SECTION: laboratory section, "" elsewhere
    QString stat;        // STAT: "Y" or "N"
    QString remarks;     // REMARKS
    QString list;        // LIST: the list it was ticked in, "" when not from a list
    QString item;        // STRING: that list item's text
    QString index;       // INDEX: the item's position then, decimal text
    QString specimen;    // SPECIMEN (gSpecimenId)
    QString transplant;  // TRANSPLANT (gTransplantId)
    QString dialysis;    // DIALYSIS (gDialysisId)
    QString amPickUp;    // "1" or "0"
    QString portable;    // "1" or "0"
    QString reason;      // reason for the procedure
    QString requestingDoctor;
};
