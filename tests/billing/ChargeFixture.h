#pragma once
#include "billing/charges/entry/frmCharge.h"
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "foundation/Globals.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/SharedDatabase.h"

#include <QLineEdit>

namespace billingtest {

// The texts of column `col` of an entry grid's rows 1 onward.
inline QStringList entryColumn(const ui::FlexGrid &grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

// The nurse logged in at the station for the fixture's life: her rights are weighed before a
// revoke asks anything, and again at every save.
struct LoggedIn {
    explicit LoggedIn(const QString &code)
    {
        user.EmployeeCode = code;
        gCurrentUser = &user;
    }
    ~LoggedIn() { gCurrentUser = nullptr; }
    components::clsCurrentuser user;
};

const QDateTime kChargeNow(QDate(2026, 12, 12), QTime(9, 30, 0));

// Station NIC with the departments of the charge grid: NU (services), DR (doctors' fees,
// price editable), PH (stock of PH01) and OX (oxygen, tank item OX002); nurse N001 signs
// in with "nicu" and is the nurse logged in, holding the rights to post charges, enter
// assessments and receivables. Settings go into the database before the window loads them.
class ChargeWard : public testsupport::SharedDatabase {
public:
    ChargeWard()
    {
        db::Connection &c = conn();
        c.setFixedServerTime(kChargeNow);
        fixtures::addStationSettings(c);
        fixtures::addNurse(c, QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|3|9|13"));
        gStationCode = QStringLiteral("NIC");
        struct Dept {
            const char *id, *name, *drcr;
        };
        for (const Dept &d : {Dept{"NU", "NURSING SERVICES", "D"}, Dept{"DR", "DOCTORS FEES", "P"}, Dept{"PH", "MAIN PHARMACY", "D"},
                              Dept{"OX", "OXYGEN", "D"}})
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode",
                              {{"RevenueID", d.id}, {"ItemName", d.name}, {"DRCR", d.drcr}, {"RecordStatus", "A"}});
        server::insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "MAIN PHARMACY"}});
        parameter("NICUOXTankItemCode", "OX002");
        hospital("isallowopenclosetank", 1);
        hospital("IsShowAmount", 1);
        hospital("isAllowEditAmount", 0);
        hospital("IsPrintChargeSlip", 1);
    }
    ~ChargeWard()
    {
        frmCharge::unload();
        frmTransaction_UserValidation::unload();
    }
    void hospital(const char *column, int value)
    {
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    void parameter(const char *key, const char *value)
    {
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", "1"}});
    }
    // The window as the chart opens it for the admission.
    frmCharge &open(const QString &idNum = QStringLiteral("126001"), const QString &hospNum = QStringLiteral("H1"))
    {
        ChargeWindowSetup s;
        s.idNum = idNum;
        s.caption = QStringLiteral("POST CHARGES");
        s.deptCode = QStringLiteral("NIC");
        s.departments = {{"DR", "DOCTORS FEES"}, {"NU", "NURSING SERVICES"}, {"OX", "OXYGEN"}, {"PH", "MAIN PHARMACY"}};
        s.header = {.patient = "DELA CRUZ, BABY BOY", .idNum = idNum, .hospNum = hospNum, .room = "NICU-01"};
        QWidget *w = ShowPostCharges(s);
        if (!w)
            throw std::runtime_error("the post-charges window did not open");
        return static_cast<frmCharge &>(*w);
    }

private:
    LoggedIn m_nurse{QStringLiteral("N001")};
};

} // namespace billingtest
