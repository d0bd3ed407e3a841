/*
 * Holds the fixed table behind radiologySection, with one entry per radiology sub-tab in page
 * order.
 */
#include "results/RadiologySections.h"

namespace results {

const RadiologySection &radiologySection(int page)
{
    // `page` must be 0, 1 or 2. X-ray value labels sit six after their captions; ultrasound and CT
    // value labels sit six before. For example, the ultrasound transaction number pairs caption 23
    // with value 17.
    static const RadiologySection sections[] = {
        {0, "1", 1, "XR", "X-RAY SECTION", "X-RAY SECTION", "Xray Result", "mshflexXray", "txtXrayInterp", "fraXray",
         "cmdResultX", "Radiologist", false, 1, 0, {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}}},
        {1, "2", 3, "US", "ULTRASOUND SECTION", "ULTRASOUND SECTION", "ULTRASOUND Result", "mshflexUltra", "txtUltraInterp",
         "fraUltra", "cmdResultU", "Sonologist", true, 3, 2, {{23, 17}, {22, 16}, {21, 15}, {20, 14}, {19, 13}, {18, 12}}},
        {2, "3", 2, "CT", "C.T. SCAN SECTION", "CT-SCAN SECTION", "CTSCAN Result", "mshflexCT", "txtCTInterp", "fraCT",
         "cmdCTExit", "Radiologist", true, 5, 4, {{35, 29}, {34, 28}, {33, 27}, {32, 26}, {31, 25}, {30, 24}}},
    };
    return sections[page];
}

} // namespace results
