#pragma once
// The line at the top of a window that records or sends for one baby: her whole name and
// admission number, seen where no title bar shows (a window filling the screen).
#include <QString>

class QLabel;
class QWidget;

// A bold label "lblBaby" under `parent` naming the baby; setBabyBanner names another.
QLabel *BabyBanner(QWidget *parent);
void setBabyBanner(QLabel &banner, const QString &patientName, const QString &idNum);
