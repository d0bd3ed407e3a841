/*
 * Reads and writes the laboratory request form's data through stored procedures on the shared
 * connection. Print lines are staged per nurse: every save first clears her earlier lines and then
 * writes the new ones inside one transaction. The admission-gated variant also stamps each line's
 * request with a print group. SaveReprintLines checks the requests again under row locks before
 * writing, and writes no line when any of them is revoked or gone.
 */
#include "requests/exams/LabFormData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

namespace exams {

db::Recordset ReadLaboratoryRequests(const QString &idNum, const QString &station)
{
    // The same procedure serves both reads. Here an empty print group with flag "0" asks for the
    // whole list; ReadPrintGroup passes its group and "1".
    return SharedConnection().Call(QStringLiteral("STATION.Get_LaboratoryRequests"), {idNum, station, QString(), QStringLiteral("0")});
}

db::Recordset ReadPrintGroup(const QString &idNum, const QString &station, const QString &printGroup)
{
    return SharedConnection().Call(QStringLiteral("STATION.Get_LaboratoryRequests"), {idNum, station, printGroup, QStringLiteral("1")});
}

namespace {

void writeLines(db::Connection &c, const QString &nurse, const std::vector<LabFormLine> &lines)
{
    // Clearing first makes every save a replacement, so an empty `lines` leaves the nurse with no
    // staged lines at all.
    c.Call(QStringLiteral("LABORATORY.Lab_CleanUp_tbLabRequestForm"), {nurse});
    for (const LabFormLine &l : lines)
        c.Call(QStringLiteral("LABORATORY.Lab_SaveRequestForm"),
               {QStringLiteral("NS"), l.examCode, l.specimenId, nurse, l.sectionId, l.processBy, l.type, l.accountNumber,
                l.requestNum, l.doctorCode, l.requestDate, nurse});
}

void markPrintGroup(db::Connection &c, const db::AdmissionLock &lock, const std::vector<LabFormLine> &lines, const QString &printGroup)
{
    // The update matches on the request number, the admission the gate locked and laboratory
    // revenue only. A request number shared with another admission or department is left alone.
    for (const LabFormLine &l : lines)
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintGroup = ? "
                                 "WHERE RequestNum = ? AND IDNum = ? AND RevenueID = 'LB'"),
                  {printGroup, l.requestNum, lock.idNum()});
}

} // namespace

void SaveLabFormLines(const QString &nurse, const std::vector<LabFormLine> &lines)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    writeLines(c, nurse, lines);
    t.commit();
}

void SaveLabFormLines(const Admission &admission, const QString &nurse, const std::vector<LabFormLine> &lines,
                      const QString &printGroup)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // the form of requests already saved: printed even when she left meanwhile
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Reprint);
    writeLines(c, nurse, lines);
    if (!printGroup.isEmpty())
        markPrintGroup(c, lock, lines, printGroup);
    t.commit();
}

QStringList SaveReprintLines(const QString &nurse, const std::vector<LabFormLine> &lines)
{
    db::Connection &c = SharedConnection();
    QStringList revoked;
    db::Transaction::run(c, [&](db::Transaction &t) {
        revoked.clear();
        // the rows a revoke updates: none is revoked between this read and the commit
        for (const LabFormLine &l : lines) {
            const db::Recordset rs = c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseCommunicationFile "
                                                            "WHERE RequestNum = ? AND RevenueID = 'LB'")
                                                 + c.dialect().lockRows(),
                                             {l.requestNum.trimmed()});
            // A request with no row, or with RecordStatus "R", counts as revoked. For example,
            // lines for requests 10 and 11 with 11 revoked return {"11"}, and nothing is written.
            if (rs.IsEOF() || rs["RecordStatus"].text().trimmed() == QLatin1String("R"))
                revoked << l.requestNum.trimmed();
        }
        if (!revoked.isEmpty())
            return; // the guard rolls back
        SaveLabFormLines(nurse, lines);
        t.commit();
    });
    return revoked;
}

db::Recordset ReadSavedLabRequests(const QString &idNum, const QString &nurse, const QString &referenceNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse__GetLabStatRequest_RequestNumber"),
                                   {idNum.trimmed(), nurse.trimmed(), referenceNum.trimmed()});
}

db::Recordset ReadPostedLabExams(const QString &idNum, const QString &station, const QString &referenceNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_LaboratoryExamPosted"),
                                   {idNum, station, referenceNum.trimmed(), QStringLiteral("1")});
}

} // namespace exams
