#pragma once
#include "platform/ui/Forms.h"

#include <QString>

class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

// "List of Requested Laboratory Exams - <patient>": the laboratory requests of one
// admission at this station; "&Reprint" prints again the laboratory request form of the
// print group of the chosen request, under the nurse who signs in for it. Opened modally
// by the main window for the patient of the ward list. The list is read again after each
// reprint and keeps the request picked by its number; Reprint takes the request current
// when it is pressed.
//
// Failures: a failing list read shows the error notice and keeps what was filled; a failing
// reprint rolls its print lines back, shows the error notice and leaves the window open. A
// request revoked meanwhile (gone from the list, or its print group empty) is refused in
// words and nothing is printed.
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
    void FillLabList();
    void cmdReprint_Click();
    // False when it failed (the notice shown).
    bool ReprintPrintGroup(const QString &printGroup, const QString &chargeSlip);
    void PrintLabRequestForm(const QString &type, const QString &sectionId, const QString &chargeSlip,
                             const QString &requestingDoctor);

    QString m_pxName, m_idNum;
    // printed empty: nothing sets them
    QString m_text5, m_text6, m_text7;
    bool m_loaded = false;
    ui::KeptSelection *m_picked = nullptr; // the request the nurse picked, across reloads
};
