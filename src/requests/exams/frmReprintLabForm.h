#pragma once
#include "platform/ui/Forms.h"
#include "requests/exams/LabFormReport.h"

#include <QString>
#include <QStringList>
#include <vector>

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
// reprint rolls its print lines back, shows the error notice and leaves the window open. The
// print group is read again at the command: the picked request revoked meanwhile is refused
// in words naming it; another of its group revoked is named and the nurse asked whether to
// print the rest (No the default). Nothing is printed on a refusal or a No. The form's age,
// sex and room are the admission's as it is read at the print.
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
    // A request of the print group as the list showed it: its number and "DESCRIPTION (CODE)".
    struct ListedRequest {
        QString requestNum, name;
    };
    // Prints the print group again as it is now, the picked request `picked` in it. False when
    // nothing was printed (refused, declined or failed; the nurse told).
    bool ReprintPrintGroup(const QString &picked, const std::vector<ListedRequest> &group, const QString &printGroup,
                           const QString &chargeSlip);
    // "NAME (CODE) of PATIENT (ID) was revoked at another station since this list was read."
    QString RevokedText(const std::vector<ListedRequest> &group, const QStringList &requestNums) const;
    void RefuseRevoked(const std::vector<ListedRequest> &group, const QStringList &requestNums);
    // The form of `patient` (its patient block filled) with the group's values.
    void PrintLabRequestForm(exams::LabFormHeader patient, const QString &type, const QString &sectionId, const QString &chargeSlip,
                             const QString &requestingDoctor);

    QString m_pxName, m_idNum;
    bool m_loaded = false;
    ui::KeptSelection *m_picked = nullptr; // the request the nurse picked, across reloads
};
