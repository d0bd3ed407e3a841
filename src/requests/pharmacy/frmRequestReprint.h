#pragma once
#include "platform/ui/Forms.h"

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
// A failing read shows the error notice and keeps what the lists showed; a save revoked
// meanwhile is refused in words and nothing is printed.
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
    void ClearDetails();
    QString m_revenue = QStringLiteral("PH");
    ui::KeptSelection *m_picked = nullptr; // the save the nurse picked, across reloads
    QString m_detailsKey;                  // the save whose items were last read
};
