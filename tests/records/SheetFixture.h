#pragma once
// The demo hospital as the discharge sheet reads it: the real procedures, the settings loaded
// from their tables with the client as given, the patient component running, the reports
// recorded instead of previewed.
#include "components/search/PatientSearch.h"
#include "foundation/admission/Admission.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/RequestGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "support/ChartFixture.h"
#include "support/ReportRecorder.h"

#include <QTest>

namespace testsupport {

class SheetDatabase : public PatientComponentDatabase {
public:
    explicit SheetDatabase(const QString &client = QStringLiteral("DEMO"))
    {
        now = seedDemoForReports(conn());
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {client});
        LoadHospitalSettings(conn());
        recordReports(reports);
    }
    ~SheetDatabase() { resetReportOutput(); }

    // The chart of `idNum` open, as its header loader leaves the current chart.
    void openChart(const QString &idNum)
    {
        QVERIFY(gPatientSearch->ValidateAdmission(idNum));
        const components::AdmissionRecord &adm = gPatientSearch->Admission;
        gCurrentChart.idNum = idNum;
        gCurrentChart.patientName = adm.Patient.Lastname + QStringLiteral(", ") + adm.Patient.FirstName + u' ' + adm.Patient.MiddleName;
        gCurrentChart.admissionDate = adm.AdmissionDate;
        gCurrentChart.dischargeDate = adm.DischargeDate;
        gCurrentChart.admission = *ReadAdmission(idNum);
    }

    // `idNum` back in the house: a sheet is saved only for a baby not yet discharged.
    void stillInTheHouse(const QString &idNum)
    {
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {idNum});
    }

    QString text(const QString &sql, const QVariantList &args)
    {
        const db::Recordset rs = conn().Query(sql, args);
        return rs.IsEOF() ? QStringLiteral("<none>") : rs[0].text();
    }

    QDateTime now;
    RecordedReports reports;
};

// Records the arguments of each call of a server procedure, then runs the real one (or
// `instead`); the real one is back when this ends. One that writes for an admission stays one,
// run under the caller's lock.
class ProcedureCalls {
public:
    explicit ProcedureCalls(const QString &name, db::Procedure instead = {}) : m_real(*db::Procedures::find(name))
    {
        if (m_real.forAdmission) {
            db::Procedures::add(name, m_real.parameterCount,
                                db::AdmissionProcedure([this, instead](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
                                    calls << a;
                                    return instead ? instead(c, a) : m_real.forAdmission(c, lock, a);
                                }));
            return;
        }
        db::Procedures::add(name, m_real.parameterCount, [this, instead](db::Connection &c, const QVariantList &a) {
            calls << a;
            return instead ? instead(c, a) : m_real.body(c, a);
        });
    }
    ~ProcedureCalls()
    {
        if (m_real.forAdmission)
            db::Procedures::add(m_real.name, m_real.parameterCount, m_real.forAdmission);
        else
            db::Procedures::add(m_real.name, m_real.parameterCount, m_real.body);
    }
    QList<QVariantList> calls;

private:
    db::ProcedureInfo m_real;
};

// The list row of `idNum`; 0 when it is not listed.
inline int listRow(const frmDCRInstructionMedicationSheet &f, const QString &idNum)
{
    for (int r = 1; r < f.mshFlexDcrList->Rows(); ++r)
        if (frmDCRInstructionMedicationSheet::columns().text(*f.mshFlexDcrList, r, "IDNum") == idNum)
            return r;
    return 0;
}

inline void pick(frmDCRInstructionMedicationSheet &f, const QString &idNum)
{
    const int row = listRow(f, idNum);
    QVERIFY2(row > 0, qPrintable(idNum));
    f.mshFlexDcrList->setRow(row);
    emit f.mshFlexDcrList->DblClick();
}

} // namespace testsupport
