#pragma once
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QStringList>

namespace testsupport {

// This workstation's name as the server records it on work lines.
inline QString labFormHere(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT HOST_NAME() AS Host"))["Host"].text();
}

// The laboratory form's work lines as "nurse workstation exam type section", in line order
// ("here" for this workstation).
inline QStringList labFormLines(db::Connection &c)
{
    const QString here = labFormHere(c);
    QStringList out;
    for (db::Recordset rs = c.Query(QStringLiteral("SELECT UserID, Workstation, ExamCode, Type, SectionID FROM "
                                                   "LABORATORY.tbLabRequestForm ORDER BY LineID"));
         !rs.IsEOF(); rs.MoveNext())
        out << QStringList{rs["UserID"].text(), rs["Workstation"].text() == here ? "here" : rs["Workstation"].text(),
                           rs["ExamCode"].text(), rs["Type"].text(), rs["SectionID"].text()}
                   .join(u' ');
    return out;
}

// A work line written before the form, by `nurse` on `workstation`.
inline void addEarlierLabFormLine(db::Connection &c, const char *nurse, const QString &workstation)
{
    server::insertRow(c, QStringLiteral("LABORATORY.tbLabRequestForm"),
                      {{"UserID", nurse}, {"Workstation", workstation}, {"ExamCode", "OLD"}, {"Type", "N"}, {"SectionID", "HEM"}});
}

} // namespace testsupport
