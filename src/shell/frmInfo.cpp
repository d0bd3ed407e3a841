/*
 * Builds the patient information dialog once, in its constructor, from the patient list grid's row
 * gListRow and from the search component's current admission. Nothing refreshes it afterwards, so
 * it shows what was current when it was made.
 */
#include "shell/frmInfo.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "shell/frmSearch.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

frmInfo::frmInfo(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    QFont big = lblPatient->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    lblPatient->setFont(big);
    auto *form = new QFormLayout;
    const char *captions[4] = {"Hospital Number", "Admission Number", "Admission Date ", "Room Number"};
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        // Selectable so the numbers can be copied.
        lblInfo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QLatin1String(captions[i]), lblInfo[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    layout->addLayout(form);
    setMinimumWidth(420);

    const ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    // Row 0 is the grid's header, so only rows 1 to Rows()-1 hold a patient; outside that range
    // the name and first three labels stay blank.
    if (gListRow > 0 && gListRow < grid.Rows()) {
        lblInfo[0]->setText(cols.text(grid, gListRow, "HospNum"));
        lblInfo[1]->setText(cols.text(grid, gListRow, "IDNum"));
        lblPatient->setText(cols.text(grid, gListRow, "PatientName"));
        // Shown to the second with a 12-hour clock, unlike the list's own minutes-only format.
        lblInfo[2]->setText(ui::reformatDate(cols.text(grid, gListRow, "AdmDate"), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
    }
    // The room is read from the search component's admission, not from the grid; without that
    // component it stays blank.
    if (gPatientSearch)
        lblInfo[3]->setText(gPatientSearch->Admission.Room.text());
}
