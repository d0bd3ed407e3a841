#pragma once
#include <QString>

// How a message names the one baby it is about: her surname and admission number,
// "FLORES (126008)", which tells twins apart. `patientName` is "LAST, FIRST MIDDLE"; a blank
// name gives the admission number alone, a blank number the surname alone.
QString NamedBaby(const QString &patientName, const QString &idNum);
// The baby's whole name and admission number, "FLORES, BABY GIRL (126008)": in the title of a
// window that records for her and in a question about her. `patientName` as above.
QString WholeNamedBaby(const QString &patientName, const QString &idNum);
// `title` of a window that records or sends for one baby, her whole name after it.
QString TitleForBaby(const QString &title, const QString &patientName, const QString &idNum);
