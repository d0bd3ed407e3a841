#pragma once
#include "components/Component.h"
#include "platform/db/values/Money.h"
#include "platform/ui/Forms.h"

#include <QString>
#include <optional>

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
struct DietEntry {
    QString Diet, ResultCode, Remarks;
};
struct DosageEntry {
    QString ResultCode;
    int Frequency = 0; // doses a day
};
// The prices of an exam or item, one per rate-class letter; a Null price reads as 0.
struct ExamRates {
    db::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
    // The price of the letter "A" to "H"; nothing for any other letter.
    std::optional<db::Money> rate(const QString &letter) const;
};
struct OtherRevenueEntry : ExamRates {
    QString ResultCode, OtherRevenue;
    QString FixRate; // "N": the price may be changed
};
// The exam listings' records: the code, the name field of the department, the prices.
struct CTExamEntry : ExamRates { QString ResultCode, CTExam; };
struct HSExamEntry : ExamRates { QString ResultCode, HSExam, FixRate; };
struct LabExamEntry : ExamRates { QString ResultCode, LabExam, LabSectionID; };
struct NuclearExamEntry : ExamRates { QString ResultCode, NuclearExam; };
struct PTExamEntry : ExamRates { QString ResultCode, PTExam; };
struct RTSExamEntry : ExamRates { QString ResultCode, RTSExam; };
struct UltrasoundEntry : ExamRates { QString ResultCode, UltraExam; };
struct XrayExamEntry : ExamRates { QString ResultCode, XrayExam; };

// The window in which the nurse picks one of several entries: Enter or a double-click on a
// row picks it, Esc or "&Cancel" picks nothing. exec() answers the picked row's number
// (1-based) or 0.
class frmCodeSearch : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCodeSearch(QWidget *parent = nullptr);
    // Shows the rows (code first, name second) under `caption`; the first row is current.
    int pickFrom(const QString &caption, const db::Recordset &rows);
    // The same under the list's own columns (the selector first, then one per field).
    int pickFrom(const QString &caption, const db::Recordset &rows, const ui::ColumnTable &layout);

    static const ui::ColumnTable &columns();
    ui::FlexGrid *grdList;
    QPushButton *cmdCancel;

private:
    int m_picked = 0;
};

// Ombrix.clsCodeSearch: finds one entry of a coded master list (a listing) from a code or
// the first letters of a name. Listings: 1 doctors, 3 companies, 6 diets, 10 stations, 14 CT exams,
// 16 dosages, 17 heart-station exams, 18 laboratory exams, 20 nuclear-medicine exams,
// 21 other revenue of the section in OtherSectionID, 23 physical-therapy exams, 25 pulmonary
// exams, 27 ultrasound exams, 29 X-ray exams.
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
    bool FoundNone = false;   // the last SearchListing found nothing (not a pick closed)

    DoctorEntry DoctorRecord;
    CompanyEntry CompanyRecord;
    StationEntry StationRecord;
    DietEntry DietRecord;
    DosageEntry DosageRecord;
    OtherRevenueEntry OtherRevenueRecord;
    CTExamEntry CTExamRecord;
    HSExamEntry HSExamRecord;
    LabExamEntry LabExamRecord;
    NuclearExamEntry NuclearExamRecord;
    PTExamEntry PTExamRecord;
    RTSExamEntry RTSExamRecord;
    UltrasoundEntry UltrasoundRecord;
    XrayExamEntry XrayExamRecord;

private:
    db::Recordset find(const QString &text, int listing);
};

} // namespace components
