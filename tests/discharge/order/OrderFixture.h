#pragma once
// The demo hospital as the shared database, its settings loaded from their tables, the server
// clock held at 10:15 today, nurse N001 logged in and the chart open on one admission, and
// the plain discharge order form driven inside its modal loop.
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "support/Modal.h"
#include "support/ModalScript.h"
#include "support/ProcedureWatch.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace testsupport {

inline const QDateTime kOrderNow(QDate::currentDate(), QTime(10, 15, 0));

class OrderWard : public TestDatabase {
public:
    explicit OrderWard(const QString &idNum = QStringLiteral("126016")) : TestDatabase(Contents::Demo)
    {
        resetGlobals();
        setSharedConnectionProvider([this]() -> db::Connection & { return conn(); });
        conn().setFixedServerTime(kOrderNow);
        reload();
        m_patients.InitConnection(conn(), QString());
        gPatientSearch = &m_patients;
        m_user.EmployeeCode = QStringLiteral("N001");
        m_user.TAVRELClasses().InitWithDB(&conn());
        gCurrentUser = &m_user;
        gCF4 = m_user.TAVRELClasses().clsCF4Object();
        gPatientType = QStringLiteral("I");
        gStationCode = QStringLiteral("NIC");
        openChart(idNum);
    }
    ~OrderWard()
    {
        gPatientSearch = nullptr;
        gCurrentUser = nullptr;
        gCF4 = nullptr;
        setSharedConnectionProvider({});
        resetGlobals();
    }

    // The chart as its header loader leaves it for the admission.
    void openChart(const QString &idNum)
    {
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName FROM PATIENT_DATA.tbPatient p "
                           "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = ?"),
            {idNum});
        gCurrentChart.idNum = idNum;
        gCurrentChart.patientName =
            rs["LastName"].text() + QStringLiteral(", ") + rs["FirstName"].text() + u' ' + rs["MiddleName"].text();
        QVERIFY(m_patients.ValidateAdmission(idNum));
        gCurrentChart.admission = *ReadAdmission(idNum);
    }

    // A program setting (STATION.tbNurseSetup) or a hospital flag column, then the settings
    // read again as start-up reads them.
    void setParameter(const QString &key, const QString &value)
    {
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup WHERE Field = ?"), {key});
        conn().Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {key, value});
        reload();
    }
    void setHospitalFlag(const QString &column, int value)
    {
        // column names are the test's own constants
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET %1 = ?").arg(column), {value});
        reload();
    }

    QString field(const QString &column, const QString &idNum = QStringLiteral("126016"))
    {
        const db::Recordset rs =
            conn().Query(QStringLiteral("SELECT %1 FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?").arg(column), {idNum});
        return rs.IsEOF() ? QStringLiteral("<none>") : rs[0].text();
    }

private:
    void reload() { QVERIFY(LoadHospitalSettings(conn())); }
    components::clsPatientSearch m_patients;
    components::clsCurrentuser m_user;
};

// Opens the form and runs `act` inside its modal loop; closed afterwards if `act` left it
// open. Answers what exec() answered.
inline int runOrder(const std::function<void(frmHBPS &)> &act)
{
    frmHBPS f;
    whenShown(f, [&f, act] { act(f); });
    return f.exec();
}

// Opens the form with `modals` answering it (`act`), then the forms `next` scripts.
inline int runOrder(ModalScript &modals, const std::function<void(frmHBPS &)> &act, const std::function<void()> &next)
{
    modals.expect("frmHBPS", [act](QDialog &d) { act(static_cast<frmHBPS &>(d)); });
    next();
    frmHBPS f;
    return f.exec();
}

// The next user validation: `user` signs in with `password` (giving `reason` in cancellation
// mode), or Esc when `user` is empty.
inline void validation(ModalScript &modals, const QString &user, const QString &password = QStringLiteral("nicu"),
                       const QString &reason = {})
{
    modals.expect("frmTransaction_UserValidation", [user, password, reason](QDialog &d) {
        auto &v = static_cast<frmTransaction_UserValidation &>(d);
        if (user.isEmpty()) {
            QTest::keyClick(v.txtUserID, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(password);
        if (!reason.isEmpty())
            v.txtRemarks->setPlainText(reason);
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

} // namespace testsupport
