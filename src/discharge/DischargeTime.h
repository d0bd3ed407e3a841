#pragma once
#include <QDateTime>

// Discharge and transfer moments are compared to the whole second, as the nurse sees them.
inline QDateTime wholeSeconds(const QDateTime &t)
{
    QDateTime s = t;
    s.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return s;
}
