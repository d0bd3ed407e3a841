#include "billing/EntryFormParts.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QGroupBox *buildDepartmentList(QWidget *form, ui::ListView *&list)
{
    auto *departments = new QGroupBox(QStringLiteral("Department Codes"), form);
    list = new ui::ListView(departments);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    list->addColumn(QStringLiteral("Code"), 700);
    list->addColumn(QStringLiteral("Department"), 2600);
    list->setMinimumWidth(ui::twipsToPixelsX(3500, form));
    (new QVBoxLayout(departments))->addWidget(list);
    return departments;
}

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

void putSelectedDepartment(const ui::ListView &departments, QLineEdit &editor)
{
    const int item = departments.SelectedItem();
    if (item < 1)
        return;
    editor.setText(departments.itemText(item));
    editor.setFocus();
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
