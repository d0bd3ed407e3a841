#pragma once
// Layout pieces the discharge sheet's tabs share.
#include <QString>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QGroupBox;
class QLineEdit;
class QTextEdit;
class QWidget;

// No box of the sheets limits the length of its text.
inline constexpr int kAnyLength = 32767;

// `box` alone in a frame captioned `caption`.
QWidget *framed(const QString &caption, QWidget *box, QWidget *parent);
// The caption's label at (row, col) of `grid`, the box beside it.
void putLabelled(QGridLayout *grid, const QString &caption, QWidget *box, int row, int col);

// The read-out boxes of a sheet's "Patient Information" frame.
struct SheetPatientBoxes {
    QLineEdit *txtIDnum = nullptr, *txtSex = nullptr, *txtAge = nullptr, *txtCS = nullptr, *txtDoctors = nullptr;
    QTextEdit *txtFinalDiagnosis = nullptr;
    QLineEdit *txtADMDate = nullptr, *txtADMTime = nullptr, *txtDcrDate = nullptr, *txtDcrTime = nullptr;
};
// The frame on `page`, its boxes made into `boxes`.
QGroupBox *sheetPatientFrame(QWidget *page, SheetPatientBoxes &boxes);

// The band above a sheet's tabs: its title, the patient's picture and name, and the exit
// picture that rejects `form`; `row` holds them in that order.
struct SheetBanner {
    QLabel *title = nullptr, *imgPatient = nullptr, *lblPatient = nullptr, *imgLegend_1 = nullptr;
    QHBoxLayout *row = nullptr;
};
SheetBanner sheetBanner(QDialog *form, const QString &title);
