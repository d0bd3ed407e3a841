#pragma once
#include "platform/ui/Forms.h"

#include <QString>

class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// "List of Requested Laboratory Exams - <patient>": the laboratory requests of one
// admission at this station; "&Reprint" prints again the laboratory request form of the
// print group of the chosen request, under the nurse who signs in for it. Opened modally
// by the main window for the patient of the ward list.
//
// Failures: a failing list read shows the error notice and keeps what was filled; a failing
// reprint rolls its print lines back, shows the error notice and leaves the window open.
class frmReprintLabForm : public ui::Dialog {
    Q_OBJECT
public:
    // Set PxName and SetIDNum, then call Load() (or exec(), which loads first).
    explicit frmReprintLabForm(QWidget *parent = nullptr);

    void setPxName(const QString &name) { m_pxName = name; }
    void setSetIDNum(const QString &idNum) { m_idNum = idNum; }

    void Load();
    int exec() override;

    static const ui::ColumnTable &columns();

    ui::FlexGrid *mshflexLabList;
    QPushButton *cmdOption[2]; // 0 Reprint, 1 Close

private:
    void SetUpLabList();
    void cmdReprint_Click();
    void ReprintPrintGroup();
    void PrintLabRequestForm(const QString &type, const QString &sectionId, const QString &chargeSlip,
                             const QString &requestingDoctor);

    QString m_pxName, m_idNum;
    // printed empty: nothing sets them
    QString m_text5, m_text6, m_text7;
    bool m_loaded = false;
};
