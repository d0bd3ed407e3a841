/*
 * Small builders and setters that the discharge order forms share for their pickers, status bar,
 * captions, colours and typing.
 */
#include "discharge/order/OrderWidgets.h"
#include "components/KeyPress.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/Keys.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTimeEdit>

QTimeEdit *orderTimePicker(QWidget *parent, const char *name)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return t;
}

QStatusBar *orderStatusBar(QWidget *parent, std::array<QLabel *, 6> &panels)
{
    auto *bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Even panels keep their size and carry the captions set below; odd panels (1, 3 and 5)
    // stretch and are left empty for the values beside each caption.
    for (int i = 0; i < 6; ++i) {
        panels[size_t(i)] = new QLabel(bar);
        panels[size_t(i)]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        panels[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panels[size_t(i)], i % 2 ? 1 : 0);
    }
    panels[0]->setText(QStringLiteral("USERID"));
    panels[2]->setText(QStringLiteral("BILLING DATE"));
    panels[4]->setText(QStringLiteral("NOTICE DATE"));
    return bar;
}

void setPickerBounds(QDateEdit *d, const QDate &earliest, const QDate &latest)
{
    // An invalid latest date leaves the upper bound as it was and sets only the earliest.
    if (latest.isValid())
        d->setDateRange(earliest, latest);
    else
        d->setMinimumDate(earliest);
}

void setRequiredCaption(QGroupBox *frame)
{
    frame->setProperty("ForeColor", 255);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: #ff0000; }"));
}

void setBackColor(QWidget *box, ui::OleColor c)
{
    box->setProperty("BackColor", c);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, ui::toQColor(c));
    box->setPalette(p);
}

void capitalsUnlessDisabled(QWidget *box)
{
    ui::Keys::of(box).onKeyPress([](int &ascii) {
        // The setting is read on every key press, so a change takes effect without reinstalling
        // the handler.
        if (!gParameters().DisableAutoUCaseHBPS())
            ascii = components::clsKeyPress::AllUppers(ascii);
    });
}
