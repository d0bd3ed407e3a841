#pragma once
// What a page shows of a baby, emptied when the chart window is kept for the next one.

class QWidget;

// Empties the data rows of every grid of `page` (one blank row under the headings) and every
// memo. One-line boxes keep their text: the page's own entries drop what she typed, and its
// loader fills the rest for the next baby.
void blankShownValues(QWidget &page);
