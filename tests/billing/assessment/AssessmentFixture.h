#pragma once
#include "billing/EditorFixture.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "foundation/state/ChargeAnswers.h"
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
    ~AssessmentWard() { m_form.reset(); }

    void station(const char *column, int value)
    {
        conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    // The form as the chart opens it, shown but not modal.
    frmAssessmentClinical &open()
    {
        m_form = std::make_unique<frmAssessmentClinical>();
        if (!m_form->Form_Load())
            throw std::runtime_error("the assessment form did not load");
        ChargeWindowSetup s;
        s.idNum = QStringLiteral("126001");
        s.deptCode = QStringLiteral("NIC");
        s.departments = {{"DR", "DOCTORS FEES"}, {"LB", "LABORATORY"}, {"NU", "NURSING SERVICES"}, {"OX", "OXYGEN"},
                         {"PH", "MAIN PHARMACY"}, {"XR", "X-RAY"}};
        s.header = {{"txtPatient", "DELA CRUZ, BABY BOY"}, {"txtId", "126001"}, {"txtRoom", "NICU-01"}};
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
