#pragma once

// Fills the window slot of the verified results to print.
void installResultsMenuWindows();
