/*
 * Builds the question shown when orders are still on the grid: a bold message two points above the
 * default size, over YES and NO buttons centred by stretches on both sides. Each button records
 * its answer in the global gMessageYes and accepts the dialog, so the caller reads the answer
 * after the dialog returns.
 */
#include "chart/frmMessage.h"
#include "foundation/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMessage::frmMessage(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    gMessageYes = false; // a close by the window's box is not a YES
    auto *text = new QLabel(QStringLiteral("The requests entered are not yet sent to the departments!\n"
                                           "Press YES Button to send the requests now\n"
                                           "Press NO Button to cancel the requests."), this);
    QFont f = text->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    text->setFont(f);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *captions[2] = {"YES", "NO"};
    // Index 0 is YES and index 1 is NO; each lambda keeps its own index, so gMessageYes becomes
    // true only for the first button.
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QLatin1String(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setMinimumWidth(100);
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] {
            gMessageYes = i == 0;
            accept();
        });
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
}
