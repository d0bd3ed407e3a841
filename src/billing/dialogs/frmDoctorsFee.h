#pragma once
#include "billing/dialogs/DoctorFeeData.h"
#include "platform/ui/Forms.h"

class QLabel;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The doctor's professional fee picker of the charge entry grids. The caller sets
// DoctorCode and DoctorName, asks SearchRecord, shows the picker modally and reads
// SelectedDoctorFee:
//
//   frmDoctorsFee &p = frmDoctorsFee::instance();
//   p.DoctorCode = code; p.DoctorName = name;
//   if (p.SearchRecord() && p.exec() == QDialog::Accepted) price = p.SelectedDoctorFee;
//
// A double click or Enter on a fee picks it and closes. Esc or the close box picks nothing
// (exec answers Rejected); each showing starts with no fee, so a cancelled picker never hands
// back the fee of an earlier doctor. A failing read throws db::DbError to the caller.
class frmDoctorsFee : public ui::Dialog, public ui::SingleInstance<frmDoctorsFee> {
    Q_OBJECT
public:
    frmDoctorsFee();
    static const ui::ColumnTable &columns();

    QString DoctorName;
    QString DoctorCode; // used trimmed
    db::Money SelectedDoctorFee;

    // True when the doctor has at least one active fee above zero.
    bool SearchRecord() const;
    int exec() override;

    ui::FlexGrid *mshFlexDoctorsFee;
    QLabel *lblDoctor;

private:
    void LoadDoctorFees();
    void pick();
    std::vector<DoctorFee> m_fees;
};
