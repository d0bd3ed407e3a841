#pragma once
#include "records/measures/MeasuresData.h"
#include "platform/ui/Forms.h"

#include <array>

class QLineEdit;
class QPushButton;

// "Height and Weight Entry" for the chart's admission: the values the patient component
// holds, changed and saved with their log row after a user validation. A box selects its
// value when entered; a changed value that is no number or outside a newborn's range is
// refused in words before the validation, nothing stored. A failing save shows
// the error notice and keeps the typed values, nothing stored; so does a save refused because
// another station changed them meanwhile.
class frmHtWt : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmHtWt(QWidget *parent = nullptr);

    std::array<QLineEdit *, 2> txtHeight{}; // 0 weight, 1 height
    std::array<QPushButton *, 2> cmdOption{}; // &Save, &Close

private:
    void save();
    bool measuresTyped();
    Admission m_admission; // the chart's, as it was when the dialog opened
    HeightWeight m_old;    // as the dialog opened: a save replaces only these
};
