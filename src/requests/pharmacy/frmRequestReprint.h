#pragma once
#include "platform/ui/Forms.h"
#include "requests/pharmacy/RequestReprintData.h"

#include <vector>

class QGroupBox;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

// "REQUEST FORM REPRINTING": the chart's admission's request saves of one revenue ("PH" or
// "CS", set with setRevenueID before the window is shown), the items of the save clicked,
// and a duplicate of its request form after the nurse validates again. Loaded afresh each
// time it is shown and after each reprint; the save picked (by click or keys) stays picked
// by its key, its items shown below, and Reprint prints the save picked when it is pressed.
// A failing read shows the error notice and keeps what the lists showed. At Reprint the save's
// items are read again: when another station revoked some of those shown, they are named and
// the nurse asked whether to print the rest (No the default); all of them revoked, the reprint
// is refused in words. Nothing is printed on a refusal or a No.
class frmRequestReprint : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRequestReprint(QWidget *parent = nullptr);
    int exec() override;

    QString RevenueID() const { return m_revenue; }
    void setRevenueID(const QString &revenue) { m_revenue = revenue; }

    static const ui::ColumnTable &perTransactionColumns();
    static const ui::ColumnTable &detailedColumns();

    QGroupBox *fraPerTransaction;
    ui::FlexGrid *mshPerTransaction;
    QGroupBox *fraDetailed;
    ui::FlexGrid *mshDetailed;
    QPushButton *cmdReprint;
    QPushButton *cmdClose;

    void LoadRequestTransactions();
    void LoadRequestDetails();

private:
    void Form_Load();
    void Reprint();
    void ReprintRequestForm(const QString &key);
    // "NAME (CODE) of PATIENT (ID) was revoked at another station since this list was read."
    static QString RevokedText(const QStringList &names);
    void ClearDetails();
    QString m_revenue = QStringLiteral("PH");
    ui::KeptSelection *m_picked = nullptr; // the save the nurse picked, across reloads
    QString m_detailsKey;                  // the save whose items were last read
    std::vector<pharmacy::SaveItem> m_shownItems; // its items the nurse was shown
};
