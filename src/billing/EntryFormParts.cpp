#include "billing/EntryFormParts.h"
#include "billing/HeaderBoxes.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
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
    fillHeaderBoxes(form, setup);
}

void fillHeaderBoxes(QWidget &form, const ChargeWindowSetup &setup)
{
    for (const auto &[name, text] : setup.header)
        if (auto *box = form.findChild<QLineEdit *>(name))
            box->setText(text);
    if (setup.admission)
        keepFirstName(form.findChild<QLineEdit *>(QStringLiteral("txtPatient")), setup.admission->firstName);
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

void DeleteCurrentLine(ui::EntryGrid &entry)
{
    const int row = entry.grid().Row();
    if (!entry.RowHasData(row)) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::Buttons::OK, ui::Icon::Information,
                   ui::kNotification);
        return;
    }
    const QString description = entry.table().text(entry.grid(), row, "Description");
    if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + description + u'?', ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirmation"))
        == ui::Answer::Yes)
        entry.DeleteCurrentRow();
}
