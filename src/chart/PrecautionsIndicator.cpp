/*
 * Drives the chart's blinking "Precautions" button. start shows the button and runs a 60-second
 * check. Each tick reads the admission's precautions in the background and passes them to show.
 * show starts or stops a 50 ms blink timer whose ticks step the background through twelve palette
 * colours. stop halts both timers, resets the step and hides the button. A click opens the
 * precautions window when the chart allows it, then checks at once.
 */
#include "chart/PrecautionsIndicator.h"
#include "chart/ChartWindows.h"
#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "foundation/OpenWindow.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "platform/db/DbError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

PrecautionsIndicator::PrecautionsIndicator(QLineEdit *txtId, QWidget *chart) : QObject(chart), m_txtId(txtId)
{
    cmdPrecautions = new QPushButton(QStringLiteral("Precautions"), chart);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    // Stays hidden until start.
    cmdPrecautions->setVisible(false);
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    tmrPrecautions->setInterval(60000);
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    tmrBlinkPrecautions->setInterval(50);
    connect(tmrPrecautions, &QTimer::timeout, this, &PrecautionsIndicator::tmrPrecautions_Timer);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, &PrecautionsIndicator::tmrBlinkPrecautions_Timer);
    connect(cmdPrecautions, &QPushButton::clicked, this, &PrecautionsIndicator::cmdPrecautions_Click);
}

void PrecautionsIndicator::start(const QString &precautions)
{
    // The button appears before the first show, so the blink starts on a visible button.
    cmdPrecautions->setVisible(true);
    tmrPrecautions->start();
    show(precautions);
}

void PrecautionsIndicator::stop()
{
    tmrPrecautions->stop();
    show({});
    // Only stop rewinds the palette; show leaves the step where it was.
    m_step = 0;
    cmdPrecautions->setVisible(false);
}

void PrecautionsIndicator::tmrPrecautions_Timer()
{
    // while the database is away or silent the blink stays as it was
    ReadInBackground(this, [idNum = m_txtId->text()] { return std::any(ReadPatientPrecautions(idNum)); },
                     [this, idNum = m_txtId->text()](const BackgroundReading &r) {
                         // The admission number captured when the read began is compared with the
                         // box now. A different one means the result belongs to an earlier chart
                         // and is dropped.
                         if (m_txtId->text() != idNum)
                             return; // another baby's chart by now: its own tick reads it
                         if (r.failure) {
                             // Shows the failure, then stops the blink and restores the button
                             // face.
                             ShowErrorNotice(*r.failure); // counts as none
                             show({});
                         } else if (r.value.has_value()) {
                             show(std::any_cast<QString>(r.value));
                         }
                     });
}

void PrecautionsIndicator::show(const QString &precautions)
{
    if (!precautions.trimmed().isEmpty()) {
        // QTimer::start restarts a running timer, so starting only when inactive keeps each
        // minute's check from resetting the 50 ms rhythm.
        if (!tmrBlinkPrecautions->isActive())
            tmrBlinkPrecautions->start();
        return;
    }
    tmrBlinkPrecautions->stop();
    setBackColor(ui::SysColor::ButtonFace);
}

void PrecautionsIndicator::tmrBlinkPrecautions_Timer()
{
    setBackColor(ui::kYellowBlink[m_step]);
    // Wraps after 11, so the steps run 0 to 11 and back to 0: twelve colours.
    m_step = m_step == 11 ? 0 : m_step + 1;
}

void PrecautionsIndicator::cmdPrecautions_Click()
{
    // The window opens only when the chart does not refuse it, but the check below runs either
    // way.
    if (!chartRefusesOpening(Act::Precautions))
        openWindow(chartWindows().frmPrecautions);
    // a failing read is shown by GetPatientPrecautions and counts as none
    show(GetPatientPrecautions(m_txtId->text()));
}

void PrecautionsIndicator::setBackColor(ui::OleColor colour)
{
    m_backColor = colour;
    // The button-face colour clears the style sheet so the platform's own button look returns. Any
    // other colour becomes a background-color rule built from its QColor name.
    cmdPrecautions->setStyleSheet(colour == ui::SysColor::ButtonFace
                                      ? QString()
                                      : QStringLiteral("background-color: %1").arg(ui::toQColor(colour).name()));
}
