#include "records/fluid/FluidData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

const char *const kFigures[] = {"Oral", "Parenteral", "InputTotal", "Urine", "Drainage", "Others", "OutputTotal"};

} // namespace

FluidDay LoadFluidDay(const QString &key, const QDate &day)
{
    FluidDay sheet;
    db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others, OutputTotal "
                       "FROM STATION.tbNurseFluid WHERE IDNum = ? AND DateEntered = ? ORDER BY FluidID"),
        {key, day});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        bool ok = true;
        const QString shift = rs["Shift"].text().trimmed();
        const int column = shift.isEmpty() ? 0 : qRound(shift.toDouble(&ok));
        if (!ok || column < 0 || column > 3)
            throw db::DbError(db::DbError::General, QStringLiteral("The fluid sheet holds a row of an unknown shift (%1).").arg(shift));
        for (int i = 0; i < 7; ++i)
            sheet[size_t(column)][size_t(i)] = rs[QLatin1String(kFigures[i])].text();
    }
    return sheet;
}

namespace {

void replaceShift(db::Connection &c, const db::AdmissionLock &lock, const QDate &day, int shift, const FluidColumn &figures,
                  const QString &nurseId)
{
    const QString code = QString::number(shift);
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseFluid WHERE IDNum = ? AND Shift = ? AND DateEntered = ?"),
              {lock.idNum(), code, day});
    QVariantList values{lock.idNum(), day, code};
    for (const QString &figure : figures)
        values << figure;
    values << nurseId;
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, "
                             "Drainage, Others, OutputTotal, NurseID, Transdate, Hostname) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              values);
}

} // namespace

void SaveFluidShift(const Admission &admission, const QDate &day, int shift, const FluidColumn &figures, const QString &nurseId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::IntakeOutput);
    replaceShift(c, lock, day, shift, figures, nurseId);
    t.commit();
}
