#pragma once
#include "foundation/admission/Admission.h"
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
// Replaces the nurse's lines of this workstation with `lines`, in one transaction. A failure
// rolls every statement back (her earlier lines stay) and throws.
void SaveLabFormLines(const QString &nurse, const std::vector<LabFormLine> &lines);
// The same for the form of a save just made for `admission`, and every line's laboratory
// request of hers gets `printGroup`, all behind the admission gate in one transaction.
// AdmissionChangedSince when she is no longer admitted under that number; other failures
// throw DbError. Nothing is written or marked then.
void SaveLabFormLines(const Admission &admission, const QString &nurse, const std::vector<LabFormLine> &lines,
                      const QString &printGroup);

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
