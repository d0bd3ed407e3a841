#pragma once
// The demo hospital with a chart open for the administered-medicines form, and the steps a
// nurse takes in it.
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/SheetFixture.h"
#include "records/meds/frmAdministeredMeds.h"
#include "server/Rows.h"
#include "support/ModalScript.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace medstest {

class MedsDatabase : public testsupport::SheetDatabase {
public:
    // The chart of `idNum` open, as the chart's header loader leaves it.
    void chart(const QString &idNum, const QString &hospNum)
    {
        openChart(idNum);
        gCurrentChart.hospNum = gCurrentChart.admission.hospNum = hospNum;
    }

    // A pharmacy issue of `quantity` on the stock card, listed by the pharmacy entry's refresh.
    void issue(const QString &idNum, const QString &item, double quantity, qint64 sequence)
    {
        server::insertRow(conn(), "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", sequence}, {"IdNum", idNum}, {"ItemID", item}, {"RefNum", QStringLiteral("S%1").arg(sequence)},
                           {"Quantity", quantity}, {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"TransDate", now.addSecs(-600)}});
        conn().Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum});
    }

    int count(const QString &sql, const QVariantList &args = {})
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + sql, args)["n"].toInt32();
    }
};

// `a` saved at a second station (WS-2) while `held`, another station's transaction, is open;
// `held` is committed once the save is seen waiting on a lock (PostgreSQL) or at once
// (SQLite: the save waits for the write lock). What the save answered; `error` its failure.
// Nothing here depends on how long either takes.
inline AdministrationSaved saveWhileHeld(MedsDatabase &db, db::Transaction &held, const Administration &a, QString &error)
{
    AdministrationSaved saved;
    std::atomic<bool> finished{false};
    std::thread station([&] {
        try {
            auto c = db.openAnother(QStringLiteral("WS-2"));
            saved = SaveAdministration(*c, a);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        finished = true;
    });
    if (testsupport::TestDatabase::onPostgres()) {
        QDeadlineTimer deadline(60000);
        while (!finished && !deadline.hasExpired()
               && db.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity "
                                                 "WHERE datname = current_database() AND wait_event_type = 'Lock'"))["n"].toInt32() == 0)
            QThread::yieldCurrentThread();
    }
    held.commit();
    station.join();
    return saved;
}

// The form as button 9 opens it after `nurse` signed in.
inline std::unique_ptr<frmAdministeredMeds> openForm(const QString &nurse = QStringLiteral("N001"))
{
    gValidatedUserId = nurse;
    auto f = std::make_unique<frmAdministeredMeds>();
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f.get())) // focus moves only in the active window
        qWarning("the administered-medicines form did not become active");
    return f;
}

inline int medicineRow(const frmAdministeredMeds &f, const QString &name)
{
    for (int r = 1; r < f.MSHFlexList->Rows(); ++r)
        if (frmAdministeredMeds::medicineColumns().text(*f.MSHFlexList, r, "Description") == name)
            return r;
    return 0;
}

inline void pick(frmAdministeredMeds &f, const QString &name)
{
    const int row = medicineRow(f, name);
    QVERIFY2(row > 0, qPrintable(name));
    f.MSHFlexList->setRow(row);
    emit f.MSHFlexList->Picked();
}

inline void type(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// The user validation answered by `user` (password "nicu"), or left with Esc when empty.
inline testsupport::ModalScript::Action signIn(const QString &user)
{
    return [user](QDialog &d) {
        auto &v = static_cast<frmTransaction_UserValidation &>(d);
        if (user.isEmpty()) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(QStringLiteral("nicu"));
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    };
}

} // namespace medstest
