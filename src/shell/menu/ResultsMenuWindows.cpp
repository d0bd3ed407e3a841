#include "shell/menu/ResultsMenuWindows.h"
#include "results/frmAutoPrint.h"
#include "shell/menu/WindowOpeners.h"

void installResultsMenuWindows()
{
    windowOpeners().autoPrint = [] { results::frmAutoPrint().exec(); };
}
