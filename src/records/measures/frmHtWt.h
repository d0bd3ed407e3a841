#pragma once
#include "records/measures/MeasuresData.h"
#include "platform/ui/Forms.h"

#include <array>

class QLineEdit;
class QPushButton;

// "Height and Weight Entry" for the chart's admission: the values the patient component
// holds, changed and saved with their log row after a user validation. A failing save shows
// the error notice and keeps the typed values, nothing stored.
class frmHtWt : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmHtWt(QWidget *parent = nullptr);

    std::array<QLineEdit *, 2> txtHeight{}; // 0 weight, 1 height
    std::array<QPushButton *, 2> cmdOption{}; // &Save, &Close

private:
    void save();
    QString m_idNum;
    HeightWeight m_old; // as the dialog opened
};
