#include "server/procedures/requests/LabFormProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Arguments: admission, station, print group, mode. Mode '0': every laboratory request of the
// admission at the station that was not revoked; mode '1': those of the print group, in the
// order they were written, with the codes the form's lines need and the requesting doctor.
db::Recordset laboratoryRequests(db::Connection &c, const QVariantList &a)
{
    const bool group = trimmedArg(a, 3) == QLatin1String("1");
    const QString specimen = shownSpecimen(QStringLiteral("C.SpecimenID"));
    QString sql = QStringLiteral(
        "SELECT C.ItemID AS Code, COALESCE(E.Description, C.ItemDescription) AS Description, C.RequestDate AS Requestdate, "
        "C.RequestBy AS RequestedBy, COALESCE(S.Description, C.SectionID) AS Section, C.StatFlag AS Type, "
        "COALESCE(P.Description, %1) AS Specimen, C.RequestNum, C.PrintGroup, C.ReferenceNum AS Chargeslip, C.Remarks").arg(specimen);
    if (group)
        sql += QStringLiteral(", C.SectionID, %1 AS SpecimenID, C.ProcessBy, C.TransplantID AS TRANSPLANT, C.DialysisID AS DIALYSIS, "
                              "C.DoctorName AS RequestingDoctor")
                   .arg(specimen);
    sql += QStringLiteral(
        " FROM STATION.tbNurseCommunicationFile C "
        "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = C.ItemID "
        "LEFT JOIN BUILD_FILE.tbCoLabSection S ON S.LabSectionID = C.SectionID "
        "LEFT JOIN BUILD_FILE.tbCoLabSpecimen P ON P.SpecimenID = C.SpecimenID "
        "WHERE C.IDNum = ? AND C.StationID = ? AND C.RevenueID = 'LB' AND COALESCE(C.RecordStatus, '') <> 'R'");
    QVariantList args{trimmedArg(a, 0), trimmedArg(a, 1)};
    if (group) {
        sql += QStringLiteral(" AND C.PrintGroup = ? ORDER BY C.RequestNum");
        args << trimmedArg(a, 2);
    } else {
        sql += QStringLiteral(" ORDER BY C.RequestDate, C.RequestNum");
    }
    return c.Query(sql, args);
}

// Argument: the nurse. Her lines of this workstation go.
db::Recordset cleanUpLabRequestForm(db::Connection &c, const QVariantList &a)
{
    c.Execute(QStringLiteral("DELETE FROM LABORATORY.tbLabRequestForm WHERE UserID = ? AND Workstation = HOST_NAME()"),
              {trimmedArg(a, 0)});
    return {};
}

// Arguments: source, exam, specimen, nurse, section, processed by, priority, account number,
// request number, doctor code, request date, encoded by. One line of this workstation.
db::Recordset saveRequestForm(db::Connection &c, const QVariantList &a)
{
    // the priority as passed (" Y" reads as STAT on the form); a date value is taken as it is
    QVariantList values;
    for (int i = 0; i < 12; ++i)
        values << (i == 6 ? QVariant(a.value(i).toString()) : QVariant(trimmedArg(a, i)));
    const QVariant date = a.value(10);
    values[10] = date.metaType().id() == QMetaType::QDateTime || date.isNull() ? date : QVariant(dateTimeArg(a, 10));
    c.Execute(QStringLiteral("INSERT INTO LABORATORY.tbLabRequestForm (Source, ExamCode, SpecimenID, UserID, SectionID, ProcessBy, "
                             "Type, AccountNum, RequestNum, DoctorCode, RequestDate, EncodedBy, Workstation) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, HOST_NAME())"),
              values);
    return {};
}

} // namespace

void registerLabFormProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.Get_LaboratoryRequests"), 4, laboratoryRequests);
    Procedures::add(QStringLiteral("LABORATORY.Lab_CleanUp_tbLabRequestForm"), 1, cleanUpLabRequestForm);
    Procedures::add(QStringLiteral("LABORATORY.Lab_SaveRequestForm"), 12, saveRequestForm);
}

} // namespace server
