#pragma once
#include "platform/ui/Forms.h"

class QLabel;
class QPushButton;
namespace ui { class ListView; }

// "Discharge Notice": the notices with a cleared / not cleared icon; the nurse picks one
// for clearing. A list that fails to load shows the error notice and stays open, empty.
class frmDischargeNotice : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);
    int exec() override;

    // Read after the dialog has closed: True and the notice's admission only after "&Select"
    // with a line selected.
    bool Valid() const { return m_valid; }
    QString IdNum() const { return m_idNum; }

    ui::ListView *lvwRequest = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *imgOpen = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void load();
    void select();
    bool m_valid = false;
    QString m_idNum;
};

// The list's pictures of a cleared ("clear") and an open ("open") notice.
QIcon noticeIcon(bool cleared);
