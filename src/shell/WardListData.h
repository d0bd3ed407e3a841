#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace db { class Recordset; }

// The ward list's read. UI-free; database errors reach the caller.

struct WardListFilter {
    bool wardOnly = true; // the station's rooms only ("NICU Patients"), else all patients
    QString lastName;     // the first non-blank of these three selects; all blank: not discharged
    QString hospNum;
    QString idNum;
};
// A part of the list: at most `maxRows` rows (0: all) after the first `skipRows`. With
// `afterHospNum` the part goes on from a row of that patient instead: from her last name on,
// `skipRows` being the rows of that name read before it.
struct WardListPart {
    int maxRows = 0;
    int skipRows = 0;
    QString afterHospNum;
};
// The admissions the filter selects, in the columns of the patient list: HospNum, IDNum,
// PatientName, AdmDate, DcrDate, BillingDate, CashBasis, CashBasisRemarks, RoomID, BirthDate.
// Parts read one after another hold every row once, in the list's order.
db::Recordset ReadWardList(const WardListFilter &filter, const WardListPart &part = {});

// Reads the list in the parts a list-in-parts asks for. A part that begins where the one before
// it ended goes on from that part's last row, in pages of `pageRows` when the list is long:
// however long, no statement sorts or skips what was read before, nor runs into the query limit.
class WardListReader {
public:
    // A page of a long list: a rest shorter than this (or few beside the patients on file) is
    // read at once, sorted whole; a longer one walking the names, a page at a time. Read
    // whole, a walked row costs twice a sorted one (a million: 18 s against 9), so only a rest
    // that would near the statement limit sorted is walked.
    static constexpr int kPageRows = 4000000;
    explicit WardListReader(WardListFilter filter, int pageRows = kPageRows);
    // At most `maxRows` rows (0: all) after the first `skipRows`.
    db::Recordset operator()(int maxRows, int skipRows);

private:
    struct Position {
        int read = 0;         // rows read, in the list's order
        QString lastHospNum;  // the patient of the last row read
        int sameName = 0;     // the rows read of that patient's last name
        QStringList pending;  // the patients of the last page read, not yet weighed
    };
    void passed(const db::Recordset &page);
    void settle();
    QSet<QString> patientsNamedAs(const QString &hospNum) const;

    WardListFilter m_filter;
    int m_pageRows;
    std::shared_ptr<Position> m_at = std::make_shared<Position>(); // copies read on from one place
};
