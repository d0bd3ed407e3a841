/*
 * Fills the lab form reprint and package list slots, each opening a freshly built modal dialog.
 */
#include "shell/menu/RequestMenuWindows.h"
#include "billing/packages/frmListPackage.h"
#include "requests/exams/frmReprintLabForm.h"
#include "shell/WindowOpeners.h"

#include <QPushButton>

void installRequestMenuWindows()
{
    windowOpeners().reprintLabForm = [](const QString &patientName, const QString &idNum) {
        frmReprintLabForm window;
        window.setPxName(patientName);
        window.setSetIDNum(idNum);
        window.exec();
    };
    windowOpeners().packageListViewOnly = [] {
        frmListPackage window;
        // The second option button is hidden before exec, so this opening of the list offers one
        // option fewer than the full window.
        window.cmdOption[1]->setVisible(false);
        window.exec();
    };
}
