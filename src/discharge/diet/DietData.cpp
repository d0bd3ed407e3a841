#include "discharge/diet/DietData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

PostedDiet ReadPostedDiet(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT P2.DietID, P2.DietRemarks, D.Diet FROM PATIENT_DATA.tbPatient2 P2 "
                                                                     "LEFT JOIN BUILD_FILE.tbCoDiet D ON D.DietID = P2.DietID WHERE P2.IDNum = ?"),
                                                      {idNum.trimmed()});
    if (rs.IsEOF())
        return {};
    return {rs["DietID"].text(), rs["Diet"].text(), rs["DietRemarks"].text()};
}

QString DietRemarksText(const QString &remarks)
{
    return QString(remarks).replace(u'\'', u'`');
}

void SaveDietChange(const DietChange &d)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const QString remarks = DietRemarksText(d.remarks);
    c.Call(QStringLiteral("STATION.Nurse_AppendDiet"),
           {d.idNum, d.hospNum, d.dietId, d.at, remarks, d.postedBy, d.extraMeal, d.counselling});
    const QString log = QStringLiteral("OLDDIET:%1 OLDREMARKS:%2 NEWDIET:%3 NEWREMARKS:%4")
                            .arg(d.oldDiet, DietRemarksText(d.oldRemarks), d.newDiet, remarks);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {d.idNum.trimmed(), log, d.userId, d.stationId});
    t.commit();
}
