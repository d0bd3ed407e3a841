#pragma once
// The order ward of the discharge tests, on which the case-rate form opens: settings changed
// in their tables and read again as start-up reads them, and the form driven in its modal loop.
#include "components/search/CodeSearch.h"
#include "components/search/ICDCodeSearch.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/order/OrderFixture.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/Components.h"

namespace testsupport {

class CaseRateWard : public OrderWard {
public:
    explicit CaseRateWard(const QString &idNum = QStringLiteral("126016")) : OrderWard(idNum)
    {
        // as the chart sets it when it loads the patient
        gAttendingDoctorCode =
            conn().Query(QStringLiteral("SELECT AttendingDr1 FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum})[0].text();
        m_search.InitConnection(conn(), QString());
        gCodeSearch = &m_search;
        m_icd.InitConnection(conn(), QString());
        gICDSearch = &m_icd;
    }
    ~CaseRateWard()
    {
        gCodeSearch = nullptr;
        gICDSearch = nullptr;
    }

    // A column of the hospital's settings (PATIENT_DATA.tbHospitalInfo, or
    // STATION.tbNursing_Settings for DOrderCaseRate); names are the test's own constants.
    void set(const QString &column, const QVariant &value)
    {
        const QString table = column == u"DOrderCaseRate" ? QStringLiteral("STATION.tbNursing_Settings")
                                                          : QStringLiteral("PATIENT_DATA.tbHospitalInfo");
        conn().Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {value});
        QVERIFY(LoadHospitalSettings(conn()));
    }
    void setStatus(const QString &idNum, const QString &status)
    {
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = ? WHERE IDNum = ?"), {status, idNum});
    }
    int count(const QString &table, const QString &idNum)
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE IDNUM = ?").arg(table), {idNum})["n"].toInt32();
    }

private:
    components::clsCodeSearch m_search;
    components::clsICDCodeSearch m_icd;
};

// Opens the form and runs `act` inside its modal loop; closed afterwards if `act` left it open.
inline int runCaseRate(const std::function<void(frmHBPSCaseRate &)> &act)
{
    frmHBPSCaseRate f;
    whenShown(f, [&f, act] { act(f); });
    return f.exec();
}

} // namespace testsupport
