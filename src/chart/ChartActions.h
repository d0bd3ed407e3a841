#pragma once
#include <QObject>

class QPushButton;
class QWidget;
class frmFinal;

// The chart's thirteen action buttons (cmdNextPatient_0 ... _12), each starting one piece of
// work on the chart's admission after its rights and the request gate. An error inside a
// button's work is shown with the error notice; steps already done stay done.
class ChartActions : public QObject {
    Q_OBJECT
public:
    explicit ChartActions(frmFinal &chart);

    // Runs the pressed button's sequence.
    void cmdNextPatient_Click(int index);
    // The chart's set-up: "Room Transfer" off under gNoRoomTransfer, the discharge
    // instructions on for client "WEP".
    void ApplySetUp();
    // The right of "Room Transfer" (discharge "4" or room transfer "5"); without either the
    // refusal is shown and the answer is False.
    bool MayDischargeOrTransfer();

    QWidget *panel;
    QPushButton *cmdNextPatient[13];

private:
    void run(int index);
    void sendDischargeOrder();
    bool roomClassMissing();

    frmFinal &m_chart;
};
