#pragma once
#include "platform/ui/Units.h"

#include <QObject>

class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// The chart's "Precautions" button: hidden until a header load with the precautions
// setting on, then it blinks for as long as the admission has precautions recorded.
class PrecautionsIndicator : public QObject {
    Q_OBJECT
public:
    // `txtId` is the chart's admission box; the button is made a child of `chart`.
    PrecautionsIndicator(QLineEdit *txtId, QWidget *chart);

    // After a header load with gShowPrecautions on: shows the button, starts the minute's
    // check and shows `precautions`, the ones the header read, at once.
    void start(const QString &precautions);
    // Hidden and still, as on a chart just made: the baby it read for has gone.
    void stop();
    // The check: reads the precautions again and shows them; while the database is away it
    // waits without a word, the blink as it was.
    void tmrPrecautions_Timer();
    // One step of the blink palette.
    void tmrBlinkPrecautions_Timer();
    // The precautions window, then the check at once.
    void cmdPrecautions_Click();

    ui::OleColor BackColor() const { return m_backColor; }
    int BlinkStep() const { return m_step; }

    QPushButton *cmdPrecautions;
    QTimer *tmrPrecautions;      // 60 s
    QTimer *tmrBlinkPrecautions; // 50 ms

private:
    // Blinking while the trimmed precautions are not empty, else the button-face colour.
    void show(const QString &precautions);
    void setBackColor(ui::OleColor colour);

    QLineEdit *m_txtId;
    int m_step = 0; // kept when the blinking stops: it resumes where it stopped
    ui::OleColor m_backColor = ui::SysColor::ButtonFace;
};
