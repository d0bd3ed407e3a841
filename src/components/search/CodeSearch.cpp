/*
 * Finds one entry of a coded listing and copies it into the component's record for that listing.
 * SearchListing reads the rows through find and ReadCodeListing. When more than one row matches,
 * it lets the nurse choose in frmCodeSearch, whose pickFrom answers the chosen row's 1-based
 * number or 0. It then steps the recordset to that row and fills the record. The exam listings
 * share fill, and fill and ExamRates::rate share the kRates table that maps letters "A" to "H"
 * onto the price members.
 */
#include "components/search/CodeSearch.h"
#include "components/search/CodeSearchData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

const ui::ColumnTable &frmCodeSearch::columns()
{
    // Built once and shared. The leading Selector column has no heading, so Code and Name are
    // columns 1 and 2.
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 200, {}},
        {"Code", QStringLiteral("Code"), 1400, Qt::AlignLeft},
        {"Name", QStringLiteral("Name"), 4600, Qt::AlignLeft},
    };
    return columns;
}

frmCodeSearch::frmCodeSearch(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmCodeSearch"));
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdList, 1);
    layout->addLayout(bottom);
    resize(ui::twipsToPixelsX(6800, this), ui::twipsToPixelsY(4500, this));

    // The current grid row is the answer. Data rows start at 1, so a pick is never 0 and 0 can
    // mean "cancelled".
    auto pick = [this] {
        m_picked = grdList->Row();
        accept();
    };
    ui::Keys::of(grdList).onKeyDown([pick](int &key, int) {
        if (key == ui::KeyCode::Return) {
            // Zeroing the key stops the grid from handling Enter as well.
            key = 0;
            pick();
        }
    });
    connect(grdList, &ui::FlexGrid::DblClick, this, pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int frmCodeSearch::pickFrom(const QString &caption, const db::Recordset &rows)
{
    return pickFrom(caption, rows, columns());
}

int frmCodeSearch::pickFrom(const QString &caption, const db::Recordset &rows, const ui::ColumnTable &layout)
{
    setWindowTitle(caption);
    // Reset before each showing, so Esc or Cancel answers 0 even after an earlier pick.
    m_picked = 0;
    grdList->Clear();
    grdList->setRows(2);
    layout.apply(*grdList);
    grdList->setDataSource(rows, ui::FlexGrid::Headings::Keep);
    // the fields the layout does not name are the caller's to read, not the nurse's: no
    // column without a heading
    for (int c = layout.count(); c < grdList->Cols(); ++c)
        grdList->setColWidth(c, 0);
    // The first data row and the Code column are made current, so Enter at once picks the first
    // row.
    grdList->setRow(1);
    grdList->setCol(1);
    grdList->setFocus();
    exec();
    return m_picked;
}

namespace {

// The prices in letter order, "A" to "H".
db::Money ExamRates::*const kRates[] = {&ExamRates::RateA, &ExamRates::RateB, &ExamRates::RateC, &ExamRates::RateD,
                                        &ExamRates::RateE, &ExamRates::RateF, &ExamRates::RateG, &ExamRates::RateH};

const char *captionOf(int listing)
{
    // Any listing not named here, including 21, is captioned "Other Revenue".
    switch (listing) {
    case 1: return "Doctors";
    case 3: return "Companies";
    case 6: return "Diets";
    case 10: return "Stations";
    case 14: return "CT Scan Exams";
    case 16: return "Dosages";
    case 17: return "Heart Station Exams";
    case 18: return "Laboratory Exams";
    case 20: return "Nuclear Medicine Exams";
    case 23: return "Physical Therapy Exams";
    case 25: return "Pulmonary Exams";
    case 27: return "Ultrasound Exams";
    case 29: return "X-ray Exams";
    default: return "Other Revenue";
    }
}

// The code, the name and the prices of the listing's current row into `record`.
template <class Entry>
void fill(Entry &record, QString Entry::*name, const db::Recordset &rs)
{
    // The record is reset first, so no field from an earlier search survives. The price fields are
    // read as "RateA" to "RateH", built from 'A' plus the loop index.
    record = Entry{};
    record.ResultCode = rs["Code"].text();
    record.*name = rs["Name"].text();
    for (int i = 0; i < 8; ++i)
        record.*kRates[i] = db::Money::fromVariant(rs[QStringLiteral("Rate") + QChar(u'A' + i)].value());
}

} // namespace

std::optional<db::Money> ExamRates::rate(const QString &letter) const
{
    // "C" gives index 2, which is RateC. Lower case, an empty string, or two letters answer
    // nothing.
    if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'H')
        return std::nullopt;
    return this->*kRates[letter[0].unicode() - u'A'];
}

bool clsCodeSearch::SearchListing(const QString &text, int listing)
{
    db::Recordset rs = find(text, listing);
    // FoundNone is set on every call, and only an empty result makes it true. A cancelled pick
    // answers false with FoundNone false.
    FoundNone = rs.isEmpty();
    if (FoundNone)
        return false;
    // A single match is used directly, without showing the window.
    if (rs.RecordCount() > 1) {
        frmCodeSearch window;
        const int row = window.pickFrom(QLatin1String(captionOf(listing)), rs);
        // Below 1 means the window was cancelled, and no record is touched.
        if (row < 1)
            return false;
        // The recordset starts on its first row, so picking row 3 takes two moves.
        for (int i = 1; i < row; ++i)
            rs.MoveNext();
    }
    switch (listing) {
    case 1:
        DoctorRecord = {rs["Code"].text(), rs["LastName"].text(), rs["FirstName"].text(), rs["MiddleName"].text()};
        break;
    case 3:
        CompanyRecord = {rs["Code"].text(), rs["Name"].text()};
        break;
    case 6:
        DietRecord = {rs["Name"].text(), rs["Code"].text(), rs["Remarks"].text()};
        break;
    case 10:
        StationRecord = {rs["Code"].text(), rs["Name"].text()};
        break;
    case 16:
        // A Null dose count is stored as 0.
        DosageRecord = {rs["Code"].text(), rs["DosesPerDay"].isNull() ? 0 : rs["DosesPerDay"].toInt32()};
        break;
    case 14: fill(CTExamRecord, &CTExamEntry::CTExam, rs); break;
    case 17:
        fill(HSExamRecord, &HSExamEntry::HSExam, rs);
        HSExamRecord.FixRate = rs["FixRate"].text();
        break;
    case 18:
        fill(LabExamRecord, &LabExamEntry::LabExam, rs);
        LabExamRecord.LabSectionID = rs["LabSectionID"].text();
        break;
    case 20: fill(NuclearExamRecord, &NuclearExamEntry::NuclearExam, rs); break;
    case 23: fill(PTExamRecord, &PTExamEntry::PTExam, rs); break;
    case 25: fill(RTSExamRecord, &RTSExamEntry::RTSExam, rs); break;
    case 27: fill(UltrasoundRecord, &UltrasoundEntry::UltraExam, rs); break;
    case 29: fill(XrayExamRecord, &XrayExamEntry::XrayExam, rs); break;
    // Listing 21 and any number not named above fill OtherRevenueRecord.
    default:
        fill(OtherRevenueRecord, &OtherRevenueEntry::OtherRevenue, rs);
        OtherRevenueRecord.FixRate = rs["FixRate"].text();
        break;
    }
    return true;
}

db::Recordset clsCodeSearch::find(const QString &text, int listing)
{
    // OtherSectionID is passed with every call, whatever the listing.
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The code search has no connection."));
    return ReadCodeListing(*m_connection, text, listing, OtherSectionID);
}

} // namespace components
