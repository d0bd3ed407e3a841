#pragma once
#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QWidget;

// The "Patient Information" frame of the returns and posted-items windows: each caption beside its value label,
// two pairs a line. A value label is named lblPatInfo_N and stored at labels[N].
QGroupBox *PatientInfoFrame(QWidget *parent, std::initializer_list<std::pair<const char *, int>> captions, QLabel **labels);
