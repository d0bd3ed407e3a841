#pragma once
// The laboratory request form's reads and its print lines. UI-free; a failing query throws
// db::DbError to the caller.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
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
// Replaces the nurse's lines of this workstation with `lines`, in one transaction; with a
// `printGroup`, every line's laboratory request gets it in the same transaction. A failure
// rolls every statement back (her earlier lines stay, no request is marked) and throws.
void SaveLabFormLines(const QString &nurse, const std::vector<LabFormLine> &lines, const QString &printGroup = QString());

// The reprint's SaveLabFormLines: the lines' laboratory requests are read again under a lock
// first, in the same transaction. Answers the request numbers among them revoked (or gone)
// since they were read, and then writes nothing; empty when the lines were written.
QStringList SaveReprintLines(const QString &nurse, const std::vector<LabFormLine> &lines);

// Stat, SectionID, ExamID, SpecimenID, RequestNum of the laboratory rows of this
// workstation's last save by `nurse` for the admission, in the order the save wrote them;
// only those charged under `referenceNum` when it is not empty.
db::Recordset ReadSavedLabRequests(const QString &idNum, const QString &nurse, const QString &referenceNum);
// Section, Type, TRANSPLANT, DIALYSIS, Code, Specimen, CHARGE DATE, NURSE, RequestNum of the
// admission's laboratory exams of the station posted under `referenceNum`, in request order.
db::Recordset ReadPostedLabExams(const QString &idNum, const QString &station, const QString &referenceNum);

} // namespace exams
