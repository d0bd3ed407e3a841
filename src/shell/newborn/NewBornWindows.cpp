/*
 * Fills the newborn slots of the window openers. The entry, plain or prefilled from the mother,
 * goes through ShowNewBornEntry. The request list and the patient index are shared instances,
 * shown modally and deleted once closed.
 */
#include "shell/newborn/NewBornWindows.h"
#include "shell/WindowOpeners.h"
#include "shell/newborn/frmNewBornEntry.h"
#include "shell/newborn/frmNewBornRequests.h"
#include "shell/newborn/frmPatientIndex.h"

void installNewBornWindows()
{
    WindowOpeners &w = windowOpeners();
    w.newBornEntry = [] { ShowNewBornEntry(); };
    w.newBornEntryForMother = [](const QString &mother, const QString &idNum, const QString &lastName) {
        ShowNewBornEntry(mother, idNum, lastName);
    };
    w.newBornRequests = [] {
        frmNewBornRequests &f = frmNewBornRequests::instance();
        f.exec();
        delete &f; // nothing survives the closing
    };
    w.patientIndex = [] {
        frmPatientIndex &f = frmPatientIndex::instance();
        f.exec();
        // Deleted for the same reason as the request list, so the next instance() call starts
        // over.
        delete &f;
    };
}
