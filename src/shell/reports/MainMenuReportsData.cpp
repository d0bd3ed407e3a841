/*
 * Runs three stored procedures on the shared connection, passing each one the report's parameters
 * in order, so that each report's work rows are filled before the report is read.
 */
#include "shell/reports/MainMenuReportsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

void PrepareRoomOccupancy(const QDate &month)
{
    // a statement: nothing stays open after it
    SharedConnection().Call(QStringLiteral("STATION.sp_Save_RoomOccupancy"), {month});
}

void PrepareInventoryMonitoring(const QString &locationId, const QDate &from, const QDate &to)
{
    SharedConnection().Call(QStringLiteral("STATION.InventoryMonitoring"), {locationId, from, to});
}

void PreparePatientData(const QString &idNum)
{
    // The admission number is trimmed before it is sent, so blanks typed around it never reach the
    // procedure.
    SharedConnection().Call(QStringLiteral("PATIENT_DATA.sp_Adm_PatientData"), {idNum.trimmed()});
}
