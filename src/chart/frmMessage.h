#pragma once
#include "platform/ui/Forms.h"

class QPushButton;

// "IMPORTANT MESSAGE": the chart asks what to do with requests not yet sent. YES sets
// gMessageYes True, NO sets it False; closing it otherwise leaves it False.
class frmMessage : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);
    QPushButton *Command1[2];
};
