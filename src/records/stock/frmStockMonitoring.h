#pragma once
#include "platform/ui/Forms.h"

#include <array>

class QPushButton;
class QRadioButton;

// "Stock Monitoring": previews the ward's medicines or supplies with their stock on hand in
// the modal report window, then closes. Without a choice the nurse is told and nothing opens;
// a report that fails shows the error notice and the dialog stays.
class frmStockMonitoring : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmStockMonitoring(QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optLocations{}; // NICU Medicines, NICU Supplies
    std::array<QPushButton *, 2> cmdBtn{};        // View, Close

private:
    void view();
};
