/*
 * Test fixtures for the cash assessment window. CashWard adds one CDF transaction for H1 to the
 * charge ward, opens the window through ShowCashAssessment with a fixed setup and unloads it when
 * the ward is destroyed. row and put write a single grid row straight through the column table,
 * and bypass the editor. SaveWard also sets the charge slip counters, adds two admissions and two
 * nurses, and sends report output into its own fields until its destructor resets it. A test
 * builds the ward first, then calls open, then fills rows.
 */
#pragma once
#include "billing/ChargeFixture.h"
#include "billing/cash/frmCashAssessment.h"
#include "foundation/reports/ReportCommand.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <stdexcept>

namespace cashtest {

// The charge ward's departments, two babies and H1's CDF; the window as the chart hands it.
class CashWard : public billingtest::ChargeWard {
public:
    CashWard()
    {
        // One CDF row for H1, with Amount 1000 and Utilized 0.
        server::insertRow(conn(), "BILLING.tbParsCDFTransaction", {{"hospnum", "H1"}, {"Amount", 1000.0}, {"Utilized", 0.0}});
    }
    ~CashWard() { frmCashAssessment::unload(); }
    // The caption, the department code "NIC" and the three departments are fixed; only the
    // identifiers and the header's patient name come from the arguments.
    static ChargeWindowSetup setup(const QString &idNum, const QString &hospNum, const QString &name)
    {
        ChargeWindowSetup s;
        s.idNum = idNum;
        s.hospNum = hospNum;
        s.caption = QStringLiteral("Cash Assessment Entry");
        s.deptCode = QStringLiteral("NIC");
        s.departments = {{"DR", "DOCTORS FEES"}, {"NU", "NURSING SERVICES"}, {"PH", "MAIN PHARMACY"}};
        s.header = {.patient = name, .idNum = idNum, .hospNum = hospNum};
        return s;
    }
    // Defaults to admission 126001 of H1. It throws when ShowCashAssessment returns false, so a
    // test never works on a window that did not open.
    frmCashAssessment &open(const QString &idNum = QStringLiteral("126001"), const QString &hospNum = QStringLiteral("H1"))
    {
        if (!ShowCashAssessment(setup(idNum, hospNum, QStringLiteral("DELA CRUZ, BABY BOY"))))
            throw std::runtime_error("the cash assessment window did not open");
        return frmCashAssessment::instance();
    }
};

// Row r as the editor leaves a line of `description` at 5.00 (no item without a description).
inline void row(frmCashAssessment &f, int r, const char *dept, const char *description, const char *fixedRate = "")
{
    const ui::ColumnTable &t = frmCashAssessment::columns();
    // The grid only grows here and never shrinks: writing row 3 into a 2-row grid sets 4 rows.
    if (f.mshflexEntry->Rows() <= r)
        f.mshflexEntry->setRows(r + 1);
    // The row number carries a leading space, for example " 3" for row 3.
    f.mshflexEntry->setTextMatrix(r, 0, QStringLiteral(" %1").arg(r));
    // Item becomes "X1" only when the description is non-empty. An empty description leaves both
    // cells blank, with quantity 1, price 5 and amount 5 still written.
    for (const auto &[key, text] : {std::pair{"Dept", dept}, std::pair{"Item", *description ? "X1" : ""}, std::pair{"Description", description},
                                    std::pair{"Quantity", "1"}, std::pair{"UnitPrice", "5"}, std::pair{"Amount", "5"},
                                    std::pair{"FixedRate", fixedRate}})
        t.setText(*f.mshflexEntry, r, key, QLatin1String(text));
}

// One line as the editor leaves it.
struct Line {
    // Every field starts empty except psiFlag, which starts at "0".
    QString dept, item, description, quantity, price, amount, psiFlag = QStringLiteral("0");
};

// Row r holding `l`, numbered r.
inline void put(frmCashAssessment &f, int r, const Line &l)
{
    const ui::ColumnTable &t = frmCashAssessment::columns();
    if (f.mshflexEntry->Rows() <= r)
        f.mshflexEntry->setRows(r + 1);
    f.mshflexEntry->setTextMatrix(r, 0, QStringLiteral(" %1").arg(r));
    // Unlike row, these values are copied from the Line unchanged, and the last cell written is
    // PSIFlag instead of FixedRate.
    for (const auto &[key, text] : {std::pair{"Dept", l.dept}, std::pair{"Item", l.item}, std::pair{"Description", l.description},
                                    std::pair{"Quantity", l.quantity}, std::pair{"UnitPrice", l.price}, std::pair{"Amount", l.amount},
                                    std::pair{"PSIFlag", l.psiFlag}})
        t.setText(*f.mshflexEntry, r, key, text);
}

// The cash ward with assessment counter 501, N002 holding right 22 and N003 without it, the
// slip printed; the report engine records instead of showing.
class SaveWard : public CashWard {
public:
    SaveWard()
    {
        // The UPDATE has no WHERE clause, so it sets the three counters on every row of the table.
        testsupport::TestDatabase::executeAsOwner(conn(), QStringLiteral("UPDATE STATION.tbNURChargeSlip SET AssessmentNum = 501, OChargeSlip = 71, IChargeSlip = 81"));
        // the admissions the saves take through the gate
        fixtures::addAdmission(conn());
        fixtures::addAdmission(conn(), {QStringLiteral("126002"), QStringLiteral("H2")});
        fixtures::addNurse(conn(), QStringLiteral("N002"), QStringLiteral("nicu"), QStringLiteral("|1|22"));
        fixtures::addNurse(conn(), QStringLiteral("N003"), QStringLiteral("nicu"), QStringLiteral("|1|3"));
        // Each report opened replaces the recorded parameter list, so values holds only the last
        // one; every caption shown is appended to shown.
        reportOutput().open = [this](const QString &, const QVariantList &v) { values = v; };
        reportOutput().show = [this](bool, const QString &caption, bool) { shown << caption; };
    }
    ~SaveWard() { resetReportOutput(); }
    qint64 count(const QString &from, const QVariantList &params = {})
    {
        // `from` is appended to the SQL as it stands, so it may carry its own WHERE with ?
        // placeholders that are bound from params.
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from, params)["N"].value().toLongLong();
    }
    // AssessmentNum, OChargeSlip, IChargeSlip.
    QList<qint64> counters()
    {
        // Reads the first row's three fields in the order listed.
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT AssessmentNum, OChargeSlip, IChargeSlip FROM STATION.tbNURChargeSlip"));
        return {rs.field(0).value().toLongLong(), rs.field(1).value().toLongLong(), rs.field(2).value().toLongLong()};
    }
    QVariantList values;
    QStringList shown;
};

} // namespace cashtest
