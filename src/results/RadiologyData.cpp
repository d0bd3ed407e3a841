/*
 * Reads radiology and laboratory results and writes the radiology print buffer over the shared
 * connection. Result lists go through the global results component, which gets the connection
 * string and a kind code. Interpretations, single results and inquiries are queried or called
 * directly. The print buffer is replaced inside one transaction.
 */
#include "results/RadiologyData.h"
#include "components/requests/NurseResults.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "results/RadiologySections.h"

namespace results {

namespace {

db::Recordset readResults(const QString &idNum, const QString &kind)
{
    // A missing component, or one of another type, throws a DbError before anything is read.
    auto *component = dynamic_cast<components::clsResults *>(gNurseResults);
    if (!component)
        throw db::DbError(db::DbError::General, QStringLiteral("The results component is not running."));
    return component->GetResults(SharedConnection().ConnectionString(), idNum, kind);
}

} // namespace

db::Recordset ReadRadiologyResults(const RadiologySection &section, const QString &idNum)
{
    return readResults(idNum, QLatin1String(section.listKind));
}

db::Recordset ReadLaboratoryResults(const QString &idNum)
{
    return readResults(idNum, QStringLiteral("4"));
}

std::optional<QString> ReadRadiologyInterpretation(const RadiologySection &section, const QString &requestNum,
                                                   const QString &idNum)
{
    // A number that is blank after trimming returns none without a query.
    const QString number = requestNum.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    // an ultrasound whose exam left the catalogue still shows its words, as its list and print do
    static const char *const sql[] = {
        "SELECT Interpretation FROM RADIOLOGY.tbXRResult WHERE RequestNum = ? AND IDNum = ?",
        "SELECT U.Interpretation FROM RADIOLOGY.tbUlResult U LEFT JOIN BUILD_FILE.tbCoUltraExam E "
        "ON U.ItemCode = E.UltraExamID WHERE U.RequestNum = ? AND U.IDNum = ?",
        "SELECT Interpretation FROM RADIOLOGY.tbCTResult WHERE RequestNum = ? AND IDNum = ?",
    };
    // section.page picks the statement, so it must be 0, 1 or 2 in the order above; only the first
    // row found is used.
    const db::Recordset rs = SharedConnection().Query(QLatin1String(sql[section.page]), {number, idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Interpretation"].text();
}

std::optional<RadiologyResult> ReadRadiologyResult(const QString &requestNum, int printKind)
{
    // printKind goes to the procedure as given; only the first row is read.
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyResults"),
                                                     {requestNum.trimmed(), printKind});
    if (rs.IsEOF())
        return std::nullopt;
    return RadiologyResult{rs["XrayNum"].text(),     rs["Interpretation"].text(), rs["TelNum"].text(),
                           rs["ControlNum"].text(),  rs["Radiologist2"].text(),   rs["Remarks"].text(),
                           rs["RadCode"].text(),     rs["Radiologist3"].text(),   rs["Radiologist4"].text()};
}

void WriteRadiologyPrintBuffer(const QString &userId, const QString &admission, const RadiologyPrintRecord &record)
{
    db::Connection &c = SharedConnection();
    db::Transaction::run(c, [&](db::Transaction &t) {
        c.Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbRadioResult WHERE UserID = ? AND AdmNum = ? AND Workstation = HOST_NAME()"),
                  {userId, admission.trimmed()});
        // The caller's record is copied so the room can be replaced without touching it.
        RadiologyPrintRecord printed = record;
        // the room she lies in as the page is printed: a window's box may name the one she left
        const db::Recordset room = c.Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {admission.trimmed()});
        // With no patient row, the room the record came with stays.
        if (!room.IsEOF())
            printed[kPrintedRoom] = room["RoomID"].text().trimmed();
        QVariantList values;
        for (const QString &v : printed)
            values << v;
        // The procedure takes the 24 values by position, so the array's order is its parameter
        // order.
        c.Call(QStringLiteral("RADIOLOGY.SPRADIO_ResultPrint"), values);
        t.commit();
    });
}

std::optional<db::Recordset> ReadRadiologyInquiry(const QString &code, const QString &hospNum)
{
    static const std::pair<const char *, const char *> procedures[] = {
        {"XR", "Nurse_GetXray"}, {"US", "Nurse_GetUltra"}, {"CT", "Nurse_GetCT"}};
    // These procedure names carry no schema prefix, unlike the other calls in this file.
    for (const auto &[each, procedure] : procedures)
        if (code == QLatin1String(each))
            return SharedConnection().Call(QLatin1String(procedure), {hospNum});
    return std::nullopt;
}

} // namespace results
