#pragma once
// Pieces both discharge order forms are built of.
#include "platform/ui/Units.h"

#include <QDate>
#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QStatusBar;
class QTimeEdit;
class QWidget;

// A time picker showing "hh:mm:ss AM/PM".
QTimeEdit *orderTimePicker(QWidget *parent, const char *name);
// The status bar of six panels: "USERID", the user's code, "BILLING DATE", the billing date,
// "NOTICE DATE", the notice date; `panels` gets them in that order.
QStatusBar *orderStatusBar(QWidget *parent, std::array<QLabel *, 6> &panels);
// The earliest and, when valid, the latest date the picker takes.
void setPickerBounds(QDateEdit *d, const QDate &earliest, const QDate &latest = {});
// A frame whose content a setting makes required: its caption red (ForeColor 255).
void setRequiredCaption(QGroupBox *frame);
// The back colour of a box (its BackColor property keeps the number).
void setBackColor(QWidget *box, ui::OleColor c);
// Letters typed or pasted into the box become capitals unless the program setting
// DisableAutoUCaseHBPS is on (read at each key).
void capitalsUnlessDisabled(QWidget *box);
