#pragma once
#include "platform/ui/Forms.h"
#include "records/meds/AdministeredMedsData.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Medicine - Advanced Quantity Entry", modal. The nurse gives part of a bottle or vial in its
// own unit; Save works out the share of the remaining posted units and keeps the advance entry
// for the caller, who writes it with the administration. The dialog writes nothing itself.
// Close (or Esc) leaves no result.
class frmMedQuantity : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr quint32 kLocked = 0xE0E0E0, kFree = 0xFFFFC0; // grey, light cyan (BGR)

    explicit frmMedQuantity(QWidget *parent = nullptr);

    void setIdNum(const QString &v) { m_idNum = v; }
    void setDrugID(const QString &v) { m_drugId = v; }
    void setDrugName(const QString &v);
    void setQtyPosted(qint32 v);
    // The caller's remaining quantity (net less administered), what the result is a share of.
    void setRemaining(db::Dose v) { m_remaining = v; }

    // The newest advance row of the admission's item fills and locks unit, posted and current
    // amount; none leaves them free. A read failure shows the error notice (boxes left free).
    void LoadLastAdvanceEntry();
    void Save();

    // After an accepted Save: the entry to write with the administration, the quantity of
    // posted units it makes (remaining × administered ÷ current, rounded once), and
    // "= amount unit". An amount that is neither a decimal nor a fraction is refused with
    // "You have entered an invalid quantity.", that box selected.
    const std::optional<AdvanceEntry> &entry() const { return m_entry; }
    db::Dose quantity() const { return m_quantity; }
    QString equivalent() const { return m_equivalent; }

    QLabel *lblMedicine, *lblPosted;
    QLineEdit *txtUnit, *txtAmtPosted, *txtCurrentAmt, *txtAmtAdministered;
    QPushButton *cmdSave, *cmdClose;

private:
    void setLocked(bool locked);
    void administeredChanged();
    void refuseAboveCurrent();
    void refuseInvalid(QLineEdit *box);

    QString m_idNum, m_drugId, m_drugName;
    db::Dose m_remaining;
    std::optional<AdvanceEntry> m_entry;
    db::Dose m_quantity;
    QString m_equivalent;
};
