#include "shell/WardListData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ReadWardList(const WardListFilter &filter)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"),
                                   {filter.wardOnly ? QStringLiteral("C") : QStringLiteral("A"), filter.lastName,
                                    filter.hospNum, filter.idNum});
}
