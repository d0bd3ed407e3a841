#pragma once
#include "billing/EditorFixture.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace assessmenttest {

// One line as the item look-up leaves it.
struct Line {
    QString dept, item, description, quantity, price, amount, fixRate = QStringLiteral("Y");
};

inline const Line kCare{"NU", "NU01", "NURSING CARE", "1", "100", "100"};
inline const Line kDrops{"PH", "123", "PARACETAMOL DROPS", "1", "60", "60"};
inline const Line kCulture{"LB", "LB010", "CULTURE", "1", "200", "200"};

// The editor ward (NU services, DR doctors' fees, PH stocking PH01, OX oxygen) with the
// laboratory LB (exam LB010 of at most 3) and X-ray XR; amounts shown, prices fixed, no
// stat question, no limit on lines.
class AssessmentWard : public billingtest::EditorWard {
public:
    AssessmentWard()
    {
        db::Connection &c = conn();
        for (const char *d : {"LB", "XR"})
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", d}, {"ItemName", d}, {"DRCR", "D"}, {"RecordStatus", "A"}});
        server::insertRow(c, "BUILD_FILE.tbCoLabExam",
                          {{"LabExamID", "LB010"}, {"Description", "CULTURE"}, {"Isprocedure", 1}, {"Openquantity", 1}, {"MaxQty", 3.0}});
    }

    // The catalogues of the look-up: laboratory exams LB011 (one specimen), LB012 (none) and
    // LB013 (three), X-ray XR01 (class A 300) and XR02 (no price), CT exam CT01, the
    // laboratory service LBS1 (open rate) and LB011 as a service of the laboratory too, the
    // department MS without any rule, central supply CS without location (SUP1, inactive
    // SUP2) and the package item 77P of PH01.
    void catalogues()
    {
        using server::insertRow;
        db::Connection &c = conn();
        // A for the class, 10 more for each later letter (no G)
        auto rate = [&c](const char *table, const char *key, const char *id, double a) {
            c.Execute(QStringLiteral("UPDATE BUILD_FILE.%1 SET RateA = ?, RateB = ?, RateC = ?, RateD = ?, RateE = ?, rateF = ?, RateH = ? "
                                     "WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(key)),
                      {a, a + 10, a + 20, a + 30, a + 40, a + 50, a + 70, QLatin1String(id)});
        };
        for (const auto &[id, price] : {std::pair{"LB011", 200.0}, std::pair{"LB012", 210.0}, std::pair{"LB013", 220.0}}) {
            insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", id}, {"Description", QStringLiteral("EXAM %1").arg(QLatin1String(id))}, {"LabSectionID", "CHE"}});
            rate("tbCoLabExam", "LabExamID", id, price);
        }
        for (const auto &[id, name] : {std::pair{"S1", "SERUM"}, std::pair{"S2", "WHOLE BLOOD"}, std::pair{"S3", "URINE"}})
            insertRow(c, "BUILD_FILE.tbCoLabSpecimen", {{"SpecimenID", id}, {"Description", name}});
        for (const auto &[exam, specimen] : {std::pair{"LB011", "S1"}, std::pair{"LB013", "S1"}, std::pair{"LB013", "S2"}, std::pair{"LB013", "S3"}})
            insertRow(c, "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", exam}, {"SpecimenID", specimen}});
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR01"}, {"Description", "CHEST AP"}});
        rate("tbCoXrayExam", "XrayExamID", "XR01", 300);
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR02"}, {"Description", "SKULL"}});
        struct Service {
            const char *id, *section, *name, *fixRate;
            double rateA;
        };
        for (const Service &s : {Service{"LBS1", "LB", "EXTRACTION FEE", "N", 150}, Service{"LB011", "LB", "CULTURE HANDLING", "Y", 90},
                                 Service{"CT01", "CT", "CT HEAD", "Y", 5000}}) {
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", s.id}, {"OtherSectionID", s.section}, {"SectionID", s.section},
                                                         {"OtherRevenue", s.name}, {"FixRate", s.fixRate}});
            rate("tbCoOtherRevenue", "OtherRevenueID", s.id, s.rateA);
        }
        for (const char *d : {"MS", "CS", "CT"})
            insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", d}, {"ItemName", d}, {"DRCR", "D"}, {"RecordStatus", "A"}});
        for (const auto &[id, inactive] : {std::pair{"SUP1", 0}, std::pair{"SUP2", 1}})
            insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", QStringLiteral("SUPPLY %1").arg(QLatin1String(id))}, {"ItemClass", "21"},
                                                   {"Inactive", inactive}, {"ListPrice", 12.0}, {"SellingPriceOut", 15.0}});
        insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "77P"}, {"ItemName", "KIT PACKAGE"}, {"ItemClass", "20"}, {"ListPrice", 900.0},
                                               {"SellingPriceOut", 950.0}});
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "77P"}, {"OnHand", 4.0}});
        insertRow(c, "INVENTORY.tbInvPackage", {{"PackageID", "77P"}, {"Description", "KIT PACKAGE"}, {"RateA", 1200.0}});
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = 70 WHERE ItemID = '123'"));
    }
    ~AssessmentWard() { m_form.reset(); }

    void station(const char *column, int value)
    {
        conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    // The form as the chart opens it, shown but not modal.
    QString idNum = QStringLiteral("126001"), room = QStringLiteral("NICU-01");
    frmAssessmentClinical &open()
    {
        m_form = std::make_unique<frmAssessmentClinical>();
        if (!m_form->Form_Load())
            throw std::runtime_error("the assessment form did not load");
        ChargeWindowSetup s;
        s.idNum = QStringLiteral("126001");
        s.deptCode = QStringLiteral("NIC");
        s.departments = {{"CS", "CENTRAL SUPPLY"}, {"CT", "CT SCAN"}, {"DR", "DOCTORS FEES"}, {"LB", "LABORATORY"}, {"MS", "MISC"},
                         {"NU", "NURSING SERVICES"}, {"OX", "OXYGEN"}, {"PH", "MAIN PHARMACY"}, {"XR", "X-RAY"}};
        s.header = {.patient = "DELA CRUZ, BABY BOY", .idNum = idNum, .room = room};
        m_form->Open(s);
        m_form->resize(1300, 700);
        m_form->show();
        return *m_form;
    }
    frmAssessmentClinical &form() { return *m_form; }

private:
    std::unique_ptr<frmAssessmentClinical> m_form;
};

inline void put(frmAssessmentClinical &f, int row, const Line &l)
{
    for (int r = f.mshflexEntry->Rows(); r <= row; ++r) {
        f.mshflexEntry->setRows(r + 1);
        f.entry().setRowCounter(r);
        f.mshflexEntry->setTextMatrix(r, 0, u' ' + QString::number(r));
    }
    f.setCell(row, "Dept", l.dept);
    f.setCell(row, "Item", l.item);
    f.setCell(row, "Description", l.description);
    f.setCell(row, "Quantity", l.quantity);
    f.setCell(row, "UnitPrice", l.price);
    f.setCell(row, "Amount", l.amount);
    f.setCell(row, "FixRate", l.fixRate);
}

// The nurse moves to the cell, types `text` over it and presses Enter.
inline void type(frmAssessmentClinical &f, int row, int col, const QString &text)
{
    f.entry().Go(row, col);
    f.txtEntry->selectAll();
    QTest::keyClick(f.txtEntry, Qt::Key_Delete);
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The PSI dialog hands back `reading`, or is closed with its Close label when 0.
inline void readPSI(qint32 reading)
{
    frmPSIReading &d = frmPSIReading::instance();
    testsupport::whenShown(d, [&d, reading] {
        if (reading > 0) {
            gPSIReading = reading;
            d.done(0);
        } else {
            d.CloseWithoutReading();
        }
    });
}

} // namespace assessmenttest
