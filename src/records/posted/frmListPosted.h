#pragma once
// The medicines or supplies posted to one admission, with their returns and adjustments,
// the totals, and the reprint of a credit memo slip. The returns window sets the mode and
// the admission, then shows it modally.
#include "platform/ui/Forms.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

class frmListPosted : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmListPosted(QWidget *parent = nullptr);

    void setisCSRMode(bool on) { m_csr = on; }
    const QString &IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }

    // The list's columns for the grid's width in twips (the row selector first, hidden).
    static ui::ColumnTable columns(bool supplies, int gridTwips);

    QGroupBox *fraPatInfo;
    std::array<QLabel *, 8> lblPatInfo{};
    QGroupBox *fraList;
    ui::FlexGrid *flexMSHList;
    QLabel *lblTotalPosted, *lblTotalReturn, *lblAdjusted, *lblTotal;
    QPushButton *cmdPrint;
    QPushButton *cmdClose;

    // Reprints credit memo `refNum` of admission `idNum` from the memo as stored. Nothing
    // printed when the memo has no line or the admission is no longer found. Errors reach
    // the caller.
    void GetChargeRecords(const QString &idNum, const QString &refNum);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void applyEmptyLayout();
    void load(const QString &idNum);
    void showTotals();
    void highlight(bool on);
    void rowClicked();
    void reprint();
    QString cell(int row, const char *key) const;

    bool m_csr = false;
    QString m_idNum;
    QString m_listed; // the admission the list shows
    bool m_loadedOnce = false;
};
