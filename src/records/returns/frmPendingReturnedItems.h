#pragma once
// The return requests of one admission sent to the pharmacy or central supply, and the revoke
// of one still pending. The returns window hands over its patient header, then shows it
// modally.
#include "foundation/admission/Admission.h"
#include "platform/ui/Forms.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

class frmPendingReturnedItems : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPendingReturnedItems(QWidget *parent = nullptr);

    void setIdNum(const QString &idNum); // kept without blanks
    void setHospNo(const QString &v) { m_header[0] = v; }
    void setStation(const QString &v) { m_header[1] = v; }
    void setPName(const QString &v) { m_header[2] = v; }
    void setDoctor(const QString &v) { m_header[3] = v; }
    void setRoom(const QString &v) { m_header[4] = v; }
    void setAge(const QString &v) { m_header[7] = v; }
    void setSex(const QString &v) { m_header[8] = v; }

    static const ui::ColumnTable &columns();

    QGroupBox *fraPatInfo;
    std::array<QLabel *, 10> lblPatInfo{}; // 5 and 6 unused
    QGroupBox *fraList;
    ui::FlexGrid *grdPending;
    QPushButton *cmdRefresh, *cmdRevoke, *cmdClose;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void layOut();
    void load();
    void refresh();
    void revoke();
    // Why a request of `status` (as listed) cannot be revoked.
    static QString refusal(const QString &status);
    QString cell(int row, const char *key) const;

    std::array<QString, 10> m_header; // by label index; 9 the admission
    Admission m_admission; // read when the window first shows: a revoke is weighed against it
    bool m_shown = false;
    ui::KeptSelection *m_picked;
};
