#pragma once
#include "platform/ui/Forms.h"

class QLabel;

// "Patient Information": the ward list's row gListRow and the current admission's room.
// No buttons; closed by its close box.
class frmInfo : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    QLabel *lblInfo[4]; // hospital number, admission number, admission date, room
    QLabel *lblPatient;
};
