#include "billing/HeaderBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBox *boxes, int count)
{
    auto *header = new QWidget(parent);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const HeaderBox &b = boxes[i];
        b.box = new QLineEdit(header);
        b.box->setObjectName(QLatin1String(b.name));
        b.box->setReadOnly(true);
        grid->addWidget(new QLabel(QLatin1String(b.label), header), i / 4, (i % 4) * 2);
        grid->addWidget(b.box, i / 4, (i % 4) * 2 + 1);
    }
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    grid->setColumnStretch(1, 3);
    return header;
}
