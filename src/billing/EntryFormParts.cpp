#include "billing/EntryFormParts.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void fillEntryWindow(QWidget &form, ui::ListView &departments, QLabel &deptCode, const ChargeWindowSetup &setup)
{
    for (const auto &[code, name] : setup.departments) {
        const int item = departments.addItem(code);
        departments.setSubItem(item, 1, name);
    }
    deptCode.setText(setup.deptCode);
    for (const auto &[name, text] : setup.header)
        if (auto *box = form.findChild<QLineEdit *>(name))
            box->setText(text);
}

void layOutEntryWindow(QWidget *form, QWidget *header, QWidget *grid, QWidget *departments, QBoxLayout *commands,
                       QWidget *list)
{
    auto *middle = new QHBoxLayout;
    middle->addWidget(grid, 1);
    middle->addWidget(departments);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(header);
    layout->addLayout(middle, 3);
    layout->addLayout(commands);
    layout->addWidget(list, 2);
}
