#pragma once
#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

namespace ui {

// A command button named as the windows know it; Enter elsewhere in the form does not
// press it unless it is made the default.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
// A date picker showing "mm/dd/yyyy" with a drop-down calendar, wide enough for its date.
QDateEdit *datePicker(QWidget *parent, const char *name);

} // namespace ui
