#include "shell/WardListData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ReadWardList(const WardListFilter &filter, const WardListPart &part)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"),
                                   {filter.wardOnly ? QStringLiteral("C") : QStringLiteral("A"), filter.lastName,
                                    filter.hospNum, filter.idNum, part.maxRows, part.skipRows});
}
