#pragma once
// The three radiology sections of the chart's results tab: what differs between them.

namespace results {

struct RadiologySection {
    int page;                   // sub-tab of the results tab
    const char *listKind;       // the results component's kind
    int printKind;              // the result query's kind
    const char *departmentCode; // marks a request printed
    const char *chartTitle;     // the report's title from the chart
    const char *printTitle;     // ... from the verified-results window
    const char *previewCaption;
    const char *grid, *box, *frame, *buttons; // control names
    const char *readerCaption;
    bool middleName; // the list shows the reader's middle name
    int listHead, interpretationHead; // lblHead indexes
    // lblXrayInfo indexes, caption then value: transaction number, transaction date, result
    // date, exam name, number of films, reader.
    int labels[6][2];
};

// Sub-tabs 0 X-ray, 1 ultrasound, 2 CT scan.
const RadiologySection &radiologySection(int page);

} // namespace results
