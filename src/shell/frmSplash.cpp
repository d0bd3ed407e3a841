/*
 * Shows a frameless 480 by 260 splash dialog that accepts itself once its one-second timer fires,
 * and paints a blue vertical gradient with the title, the station name (or a fixed fallback when
 * that is empty), the company and the version.
 */
#include "shell/frmSplash.h"
#include "foundation/Globals.h"

#include <QPainter>
#include <QTimer>

frmSplash::frmSplash(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 260);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Stopping first keeps a second timeout from calling accept again.
        Timer1->stop();
        accept();
    });
    Timer1->start();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2f, 0x6f, 0xb3));
    g.setColorAt(1, QColor(0x9f, 0xd3, 0xf0));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    // In the 260-pixel height the title band runs from y 40 to 140, and the station band from 100
    // to 200.
    p.drawText(rect().adjusted(20, 40, -20, -120), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Nursery Room"));
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(rect().adjusted(20, 100, -20, -60), Qt::AlignHCenter | Qt::AlignTop,
               gStationName.isEmpty() ? QStringLiteral("NEONATAL ICU") : gStationName);
    f.setPointSize(10);
    p.setFont(f);
    p.drawText(rect().adjusted(20, 0, -20, -20), Qt::AlignHCenter | Qt::AlignBottom,
               gCompany + QStringLiteral("\nVersion ") + QStringLiteral(NURSERY_VERSION));
}
