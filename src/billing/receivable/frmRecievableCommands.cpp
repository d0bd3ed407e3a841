// The receivable window's commands other than the save, and its unload.
#include "billing/EntryFormParts.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/PackagePicking.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/Receivable.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

void frmRecievable::ViewPackages()
{
    PickPackage(*mshflexEntry, *mshflexPackageItems);
    // the rows the picker added keep their numbers: the next typed line follows them
    m_entry->setRowCounter(mshflexEntry->Rows() - 1);
    m_entry->Go(mshflexEntry->Rows() - 1, columns().col("Dept"));
}


void frmRecievable::SearchPatient()
{
    if (!m_search)
        m_search = new frmSearchRecievable(m_menus, this);
    // "&Close", Escape or a refused pick: the window stays on the patient it had
    if (m_search->exec() == QDialog::Accepted)
        TakePick(m_search->Picked());
    txtEntry->setFocus();
}

void frmRecievable::DeleteLine()
{
    DeleteCurrentLine(*m_entry);
}

void frmRecievable::closeEvent(QCloseEvent *e)
{
    if (!m_leave.mayClose())
        return e->ignore();
    // the patient component goes back to the ward list's patient
    const QString idNum = gCurrentIdNum.trimmed();
    try {
        if (!idNum.isEmpty()) {
            if (!idNum.endsWith(u'B')) {
                if (gPatientSearch->ValidateAdmission(gCurrentIdNum))
                    gPatientSearch->Admission.Refresh();
            } else {
                components::OutPatientRecord &visit = *gPatientSearch->PatientClass.clsOutPatient;
                if (visit.OpenOutPatient(gCurrentIdNum, gCurrentHospNum))
                    visit.Refresh();
            }
        }
    } catch (const std::exception &err) {
        ShowErrorNotice(err);
    }
    delete m_search;
    m_search = nullptr;
    e->accept();
}
