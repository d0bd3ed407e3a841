#pragma once
#include "platform/ui/Forms.h"

#include <QWidget>

// The ward patient list: the first working window. Its list comes with the ward-list work;
// for now it is the empty child window start-up opens.
class frmSearch : public QWidget, public ui::SingleInstance<frmSearch> {
    Q_OBJECT
public:
    frmSearch();
};
