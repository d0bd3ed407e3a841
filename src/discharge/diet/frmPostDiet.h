#pragma once
#include "discharge/diet/DietData.h"
#include "platform/ui/Forms.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// "Post New Diet" for the chart's admission: the diet picked from the code search's diet
// listing, its remarks, the extra meal and counselling marks, saved after a user validation
// with the change's log row. A failing save shows the error notice, stores nothing and keeps
// the entries; the old diet then shows what is stored now.
class frmPostDiet : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPostDiet(QWidget *parent = nullptr);
    // Reads the admission's diet code and remarks; a failing read shows the error notice and
    // leaves both empty.
    int exec() override;
    void load();

    QLineEdit *txtOldDiet;
    QLineEdit *txtNewDiet;
    QPushButton *cmdSearchDiet;
    QLineEdit *txtDietCode; // hidden
    QTextEdit *txtRemarks;
    QCheckBox *chkExtraMeal;
    QCheckBox *chkCouncel;
    std::array<QPushButton *, 2> Command1{}; // &Save, &Close

private:
    void searchDiet(const QString &text);
    void save();
    // After a failed save: the old diet as it stands now, the nurse's entries kept.
    void showDietNow();
    Admission m_admission; // the chart's, as it was when the window opened
    PostedDiet m_read;     // as stored when read: a save replaces only this one
    QString m_newDiet;     // as picked: the box shows a blank while empty
};
