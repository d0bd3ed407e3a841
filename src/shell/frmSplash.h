#pragma once
#include <QDialog>

class QTimer;

// The splash window of start-up: a picture without caption that closes itself after a second.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    QTimer *Timer1;

protected:
    void paintEvent(QPaintEvent *) override;
};
