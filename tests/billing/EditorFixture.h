#pragma once
#include "billing/ChargeFixture.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/state/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/ValidateAs.h"

#include <QPushButton>
#include <QTest>

namespace billingtest {

// The supply list: answers what the test set and notes that it was shown.
class SupplyPick : public components::clsListDrugs {
public:
    QString pick;
    int shown = 0;

protected:
    QString show(const QString &, const QString &) override
    {
        ++shown;
        return pick;
    }
};

// The charge ward with admission 126001 (room NICU-01, class A), its pharmacy PH stocking
// PH01 (123 PARACETAMOL DROPS: list 60, average cost 50, 3 on hand; 124 inactive; 125 none
// on hand), services of NU and OX with one rate per class, doctor D001 with three fees and
// D002 with none but a class-A rate of 700; the drug, supply list and code-search
// components running on it.
class EditorWard : public ChargeWard {
public:
    EditorWard()
    {
        using server::insertRow;
        db::Connection &c = conn();
        fixtures::addAdmission(c);
        c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET LocationID = 'PH01' WHERE RevenueID = 'PH'"));
        struct Item {
            const char *id, *name;
            int inactive;
            double price, cost, stock;
        };
        for (const Item &i : {Item{"123", "PARACETAMOL DROPS", 0, 60, 50, 3}, Item{"124", "OLD TONIC", 1, 5, 5, 9},
                              Item{"125", "EMPTY SHELF", 0, 7, 7, 0}}) {
            insertRow(c, "INVENTORY.tbInvMaster",
                      {{"ItemID", i.id}, {"ItemName", i.name}, {"ItemClass", "20"}, {"Inactive", i.inactive}, {"ListPrice", i.price},
                       {"AverageCost", i.cost}, {"Unrestricted", 1}, {"Description", "BOTTLE"}});
            insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", i.id}, {"OnHand", i.stock}});
        }
        struct Service {
            const char *id, *section, *name;
            double rateA;
        };
        for (const Service &s : {Service{"NU01", "NU", "NURSING CARE", 350}, Service{"OX002", "OX", "OXYGEN TANK", 100},
                                 Service{"OX001", "OX", "OXYGEN PSI", 100}}) {
            const double a = s.rateA; // A, then 10 more for each class up to H
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                      {{"OtherRevenueID", s.id}, {"OtherSectionID", s.section}, {"SectionID", s.section}, {"OtherRevenue", s.name},
                       {"RateA", a}, {"RateB", a + 10}, {"RateC", a + 20}, {"RateD", a + 30}, {"RateE", a + 40}, {"RateF", a + 50},
                       {"RateG", a + 60}, {"RateH", a + 70}});
        }
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("JOSE"));
        fixtures::addDoctor(c, QStringLiteral("D002"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        struct Fee {
            const char *description;
            double amount;
            int status;
        };
        for (const Fee &fee : {Fee{"FOLLOW-UP VISIT", 300, 1}, Fee{"ADMISSION", 500, 1}, Fee{"CONSULTATION", 400, 1},
                               Fee{"BLANK", 0, 1}, Fee{"AN OLD FEE", 900, 0}})
            insertRow(c, "BUILD_FILE.tbCoDoctorBill",
                      {{"DoctorID", "D001"}, {"Description", fee.description}, {"Amount", fee.amount}, {"Status", fee.status}});
        insertRow(c, "BUILD_FILE.tbCoDoctorRate", {{"DoctorID", "D002"}, {"RateClass", "A"}, {"Amount", 700.0}});
        m_drug.InitConnection(c, QString());
        m_list.InitConnection(c, QString());
        m_search.InitConnection(c, QString());
        gDrug = &m_drug;
        gSupplyList = &m_list;
        gCodeSearch = &m_search;
    }
    ~EditorWard()
    {
        gDrug = nullptr;
        gSupplyList = nullptr;
        gCodeSearch = nullptr;
    }
    SupplyPick &supplies() { return m_list; }
    // A column of PATIENT_DATA.tbHospitalInfo with any value.
    void setting(const char *column, const QVariant &value)
    {
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    // Admission type "9" with a markup of 10 percent on list-cost items.
    void markup()
    {
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = '9' WHERE IDNum = '126001'"));
        server::insertRow(conn(), "STATION.tbCoMarkUp", {{"AdmissionTypeID", "9"}, {"Markup", 10.0}});
        setting("islistcost", 1);
    }

private:
    components::clsDrug m_drug;
    SupplyPick m_list;
    components::clsCodeSearch m_search;
};

// The nurse types `text` into the cell of the window's entry grid and presses Enter.
template <class EntryWindow>
void typeInCell(EntryWindow &f, int row, int col, const QString &text)
{
    f.entry().Go(row, col);
    f.txtEntry->clear();
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

inline QString cellOf(frmCharge &f, int row, const char *key)
{
    return EntryGridColumns().text(*f.mshflexEntry, row, key);
}

inline void setCellOf(frmCharge &f, int row, const char *key, const QString &text)
{
    EntryGridColumns().setText(*f.mshflexEntry, row, key, text);
}

// Answers the boxes in order: "Yes:text" and "No:text" answer a question, any other text an
// OK box, each matched by a part of its text.
inline void expectBoxes(testsupport::MessageScript &ms, const QStringList &boxes)
{
    for (const QString &b : boxes) {
        if (b.startsWith(QLatin1String("Yes:")))
            ms.yes(b.mid(4));
        else if (b.startsWith(QLatin1String("No:")))
            ms.no(b.mid(3));
        else
            ms.ok(b);
    }
}

// Save, answered Yes with N001 signing in, then `after` boxes.
inline void saveAsNurse(frmCharge &f, const QStringList &after = {})
{
    testsupport::MessageScript ms;
    ms.yes(QStringLiteral("Please verify"));
    expectBoxes(ms, after);
    testsupport::validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
    f.Command1[0]->click();
    ms.verifyDone();
}

// The nurse types `text` into the cell and presses Enter.
inline void enter(frmCharge &f, int row, int col, const QString &text)
{
    f.entry().Go(row, col);
    f.txtEntry->setText(text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The reading the PSI dialog hands back, or none when it is closed.
inline void readPSI(qint32 reading)
{
    frmPSIReading &d = frmPSIReading::instance();
    testsupport::whenShown(d, [&d, reading] {
        gPSIReading = reading;
        d.done(0);
    });
}

} // namespace billingtest
