/*
 * Builds the frame that the oxygen dialogs share. The constructor creates the label-button strip
 * and an exit image that rejects the dialog. shownBox makes sunken, named labels that show values.
 * arrange stacks three rows into the dialog's one layout: the exit image at the top right, a
 * subclass's field grid, and the buttons at the bottom right.
 */
#include "billing/charges/oxygen/OxygenItemDialog.h"
#include "platform/ui/LabelButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OxygenItemDialog::OxygenItemDialog()
    : labelButtons(new LabelButtons(this)), imgLegend(exitImage(this, "imgLegend", [this] { reject(); }))
{
}

QLabel *OxygenItemDialog::shownBox(const char *name)
{
    auto *l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(220);
    return l;
}

// Call once, after the fields and buttons exist, because the QVBoxLayout given this as its parent
// becomes the dialog's layout. The stretch goes before the buttons, so they sit at the right in
// the order passed.
void OxygenItemDialog::arrange(QGridLayout *fields, std::initializer_list<QLabel *> buttons)
{
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(imgLegend);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QLabel *b : buttons)
        bottom->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(fields);
    outer->addLayout(bottom);
}
