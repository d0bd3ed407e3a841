#pragma once
// The laboratory request form's reads and its print lines. UI-free; a failing query throws
// db::DbError to the caller.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace exams {

// Code, Description, Requestdate, RequestedBy, Section, Type, Specimen, RequestNum,
// PrintGroup, Chargeslip, Remarks of every laboratory request of the admission at the station.
db::Recordset ReadLaboratoryRequests(const QString &idNum, const QString &station);
// The requests of one print group, in the order they were written: the columns above, then
// SectionID, SpecimenID, ProcessBy, TRANSPLANT, DIALYSIS, RequestingDoctor.
db::Recordset ReadPrintGroup(const QString &idNum, const QString &station, const QString &printGroup);

// One line of the printed form.
struct LabFormLine {
    QString examCode, specimenId, sectionId, processBy;
    QString type; // the priority as passed: "Y"/"N" or "STAT"/"ROUTINE"
    QString accountNumber, requestNum, doctorCode;
    QDateTime requestDate;
};
// Replaces the nurse's lines of this workstation with `lines`, in one transaction: a failure
// rolls every statement back (her earlier lines stay) and throws.
void SaveLabFormLines(const QString &nurse, const std::vector<LabFormLine> &lines);

} // namespace exams
