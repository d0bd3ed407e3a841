#include "records/SheetLayout.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QWidget *framed(const QString &caption, QWidget *box, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    (new QVBoxLayout(frame))->addWidget(box);
    return frame;
}

void putLabelled(QGridLayout *grid, const QString &caption, QWidget *box, int row, int col)
{
    grid->addWidget(ui::label(caption, box), row, col);
    grid->addWidget(box, row, col + 1);
}
