#pragma once
#include <QString>

// How a message names the one baby it is about: her surname and admission number,
// "FLORES (126008)", which tells twins apart. `patientName` is "LAST, FIRST MIDDLE"; a blank
// name gives the admission number alone, a blank number the surname alone.
QString NamedBaby(const QString &patientName, const QString &idNum);
