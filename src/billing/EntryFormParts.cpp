/*
 * Fills and lays out the parts the entry windows share and handles Delete on the grid.
 * fillEntryWindow loads the department list, sets the station label and hands the header to
 * fillHeaderBoxes, which copies the chart header into whichever boxes the form has by object name.
 * layOutEntryWindow stacks the window's rows, and DeleteCurrentLine asks before a row goes.
 */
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
        // Each department is one list item: its code in the first column, its name as sub-item 1,
        // in the order setup gives them.
        const int item = departments.addItem(code);
        departments.setSubItem(item, 1, name);
    }
    deptCode.setText(setup.deptCode);
    fillHeaderBoxes(form, setup);
}

void fillHeaderBoxes(QWidget &form, const ChargeWindowSetup &setup)
{
    // the boxes carry the chart's names; a window lacks some of them
    const ChartHeader &h = setup.header;
    const std::pair<const char *, const QString &> boxes[] = {
        {"txtPatient", h.patient},       {"txtDoctor1", h.admittingDoctor}, {"txtDoctor2", h.attendingDoctor1},
        {"txtDoctor3", h.attendingDoctor2}, {"txtId", h.idNum},           {"txtPno", h.hospNum},
        {"txtDateAdmitted", h.dateAdmitted}, {"txtDateDischarged", h.dateDischarged}, {"txtDob", h.birthDate},
        {"txtRoom", h.room},             {"txtAge", h.age},                {"txtSex", h.sex},
        {"txtBloodType", h.bloodType},   {"txtStatus", h.civilStatus},     {"txtAdiet", h.diet},
        {"txtDiagnosis", h.diagnosis}};
    // A name the form lacks finds no child and is skipped, so one table serves every window.
    for (const auto &[name, text] : boxes)
        if (auto *box = form.findChild<QLineEdit *>(QLatin1String(name)))
            box->setText(text);
    // Only with an admission does the name box learn the first name; a missing or plain QLineEdit
    // box is passed over by keepFirstName's cast.
    if (setup.admission)
        keepFirstName(form.findChild<QLineEdit *>(QStringLiteral("txtPatient")), setup.admission->firstName);
}

void layOutEntryWindow(QWidget *form, QWidget *header, QWidget *grid, QWidget *departments, QBoxLayout *commands,
                       QWidget *list)
{
    // Stretch 1 gives the grid all the width the department list leaves.
    auto *middle = new QHBoxLayout;
    middle->addWidget(grid, 1);
    middle->addWidget(departments);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(header);
    // Grid row and list share the spare height 3 to 2; header and commands keep their natural
    // height.
    layout->addLayout(middle, 3);
    layout->addLayout(commands);
    layout->addWidget(list, 2);
}

void DeleteCurrentLine(ui::EntryGrid &entry)
{
    const int row = entry.grid().Row();
    // A row without data has nothing to delete, so it is refused before any question.
    if (!entry.RowHasData(row)) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::Buttons::OK, ui::Icon::Information,
                   ui::kNotification);
        return;
    }
    const QString description = entry.table().text(entry.grid(), row, "Description");
    // Only Yes deletes; No or closing the box leaves the row.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + description + u'?', ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirmation"))
        == ui::Answer::Yes)
        entry.DeleteCurrentRow();
}
