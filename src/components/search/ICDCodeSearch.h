#pragma once
#include "components/Component.h"

#include <QString>

namespace components {

// The diagnosis settled on by the last validation.
struct ICDEntry {
    bool isphilhealth = false; // the caller's wish: codes with a PhilHealth case rate offered first
    QString ICDCode;
};

// Yendral.ICDCodeSearch: settles on an ICD code of the catalogue from a code or a keyword.
class clsICDCodeSearch : public Component {
public:
    // True when a code was settled on, then in clsICD.ICDCode. A text that is exactly a
    // catalogue code settles at once; any other text, the empty one too, offers the codes
    // whose code or description begins with it in frmCodeSearch (the case-rate codes first
    // with isphilhealth), and closing the window answers False; a keyword that nothing
    // begins with is told and answers False. `purpose` names the search.
    // Database errors (db::DbError) reach the caller.
    bool ValidateICDCode(const QString &text, const QString &purpose);
    // Only offers the whole catalogue.
    bool ValidateICDCode();

    ICDEntry clsICD;
};

} // namespace components
