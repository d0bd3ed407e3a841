#pragma once

// Fills the window slot of the verified results to print. Also the main window's radiology
// inquiry operations.
void installResultsMenuWindows();
