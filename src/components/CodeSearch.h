#pragma once
#include "components/Component.h"
#include "platform/db/Money.h"
#include "platform/ui/Forms.h"

#include <QString>

namespace db { class Recordset; }
namespace ui { class FlexGrid; class ColumnTable; }

namespace components {

struct DoctorEntry {
    QString ResultCode, Lastname, FirstName, MiddleName;
};
struct CompanyEntry {
    QString AccountNumber, CompanyName;
};
struct StationEntry {
    QString ResultCode, Station;
};
struct DosageEntry {
    QString ResultCode;
    int Frequency = 0; // doses a day
};
struct OtherRevenueEntry {
    QString ResultCode, OtherRevenue;
    db::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
};

// The window in which the nurse picks one of several entries: Enter or a double-click on a
// row picks it, Esc or "&Cancel" picks nothing. exec() answers the picked row's number
// (1-based) or 0.
class frmCodeSearch : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCodeSearch(QWidget *parent = nullptr);
    // Shows the rows (code first, name second) under `caption`; the first row is current.
    int pickFrom(const QString &caption, const db::Recordset &rows);

    static const ui::ColumnTable &columns();
    ui::FlexGrid *grdList;
    QPushButton *cmdCancel;

private:
    int m_picked = 0;
};

// Ombrix.clsCodeSearch: finds one entry of a coded master list (a listing) from a code or
// the first letters of a name. Listings: 1 doctors, 3 companies, 10 stations, 16 dosages,
// 21 other revenue of the section in OtherSectionID.
class clsCodeSearch : public Component {
public:
    // True when an entry was found or picked: the listing's record then describes it (filled
    // in place, so a reference taken earlier sees it). A code that matches exactly answers at
    // once; otherwise the entries whose name starts with the text (letter case ignored; an
    // empty text: all of them) are offered in frmCodeSearch, and Esc there answers False. No entry, or a listing this
    // component does not hold: False, records unchanged. Database errors (db::DbError) reach
    // the caller.
    bool SearchListing(const QString &text, int listing);

    bool SearchMode = false;  // set by callers before a doctor search; no effect on the result
    QString OtherSectionID;   // the section whose items listing 21 covers

    DoctorEntry DoctorRecord;
    CompanyEntry CompanyRecord;
    StationEntry StationRecord;
    DosageEntry DosageRecord;
    OtherRevenueEntry OtherRevenueRecord;

private:
    db::Recordset find(const QString &text, int listing);
};

} // namespace components
