#include "shell/menu/RequestMenuWindows.h"
#include "requests/exams/frmReprintLabForm.h"
#include "shell/menu/WindowOpeners.h"

void installRequestMenuWindows()
{
    windowOpeners().reprintLabForm = [](const QString &patientName, const QString &idNum) {
        frmReprintLabForm window;
        window.setPxName(patientName);
        window.setSetIDNum(idNum);
        window.exec();
    };
}
