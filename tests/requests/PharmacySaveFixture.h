#pragma once
#include "PharmacyFixture.h"
#include "components/search/PatientSearch.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Procedures.h"
#include "platform/ui/Forms.h"
#include "support/ReportRecorder.h"
#include "support/Modal.h"

#include <QApplication>
#include <QTimer>
#include <deque>

namespace pharmacytest {

// The pharmacy of PharmacyDatabase with what a save needs besides: the patient component on
// the admission (the gate re-reads it), nurse N001 (password "nicu"), the chart's header.
// The request form is recorded, not shown.
class SaveDatabase : public PharmacyDatabase {
public:
    testsupport::RecordedReports reports;

    SaveDatabase()
    {
        fixtures::addNurse(conn(), QStringLiteral("N001"), QStringLiteral("nicu"));
        m_patients.InitConnection(conn(), QStringLiteral("LOCAL"));
        m_patients.ValidateAdmission(kId);
        gPatientSearch = &m_patients;
        gCurrentChart.hospNum = gCurrentChart.admission.hospNum = QStringLiteral("H1");
        gCurrentChart.patientName = QStringLiteral("DELA CRUZ, BABY BOY ");
        gCurrentChart.age = QStringLiteral("3 days");
        gCurrentChart.sex = QStringLiteral("M");
        gCurrentChart.room = QStringLiteral("NICU-01");
        gCurrentChart.payor = QStringLiteral("PERSONAL");
        gStationCode = QStringLiteral("NIC");
        gPatientType = QStringLiteral("I");
        testsupport::recordReports(reports);
    }
    ~SaveDatabase()
    {
        resetReportOutput();
        gPatientSearch = nullptr;
        ui::unloadAll();
    }

    // A column of every saved request, in request-number order.
    QStringList saved(const char *column, const char *table = "STATION.tbNurseCommunicationFile")
    {
        QStringList out;
        const db::Recordset rs =
            conn().Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY RequestNum").arg(QLatin1String(column), QLatin1String(table)));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }
    int count(const char *table) { return conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))["n"].toInt32(); }

private:
    components::clsPatientSearch m_patients;
};

// Answers the save's dialogs as they come: the requesting doctor with D001, then each user
// validation with the next user of `users` ("" leaves it). Records which it saw.
class SaveDialogs {
public:
    std::deque<QString> users{QStringLiteral("N001")};
    QStringList shown;


private:
    void answer(QWidget *w)
    {
        if (auto *d = qobject_cast<frmRequestingDoctor *>(w)) {
            shown << QStringLiteral("doctor");
            d->txtRequestingDoctor[1]->setText(QStringLiteral("D001"));
            d->txtRequestingDoctor[0]->setText(QStringLiteral("MACARAEG, LORNA"));
            d->cmdOption->click();
        } else if (auto *v = qobject_cast<frmTransaction_UserValidation *>(w)) {
            const QString user = users.empty() ? QString() : users.front();
            if (!users.empty())
                users.pop_front();
            shown << QStringLiteral("validation:") + user;
            if (user.isEmpty()) {
                v->reject();
                return;
            }
            v->txtUserID->setText(user);
            v->txtAccessCode->setText(QStringLiteral("nicu"));
            v->cmdOK->click();
        }
    }
    testsupport::ModalPoll m_poll{[this](QWidget *w) { answer(w); }};
};

// Makes the request procedure run `after` once each call has written its request (its
// number in hand); the procedure comes back when this goes.
class ProcedureHook {
public:
    explicit ProcedureHook(std::function<void(db::Connection &, const QString &requestNum, int call)> after)
        : m_name(QStringLiteral("STATION.Nurse_AppendNurseLogBook")), m_original(*db::Procedures::find(m_name))
    {
        auto calls = std::make_shared<int>(0);
        db::Procedures::add(m_name, m_original.parameterCount,
                            [body = m_original.forAdmission, after, calls](db::Connection &c, const db::AdmissionLock &lock,
                                                                           const QVariantList &a) {
                                db::Recordset rs = body(c, lock, a);
                                after(c, rs["RequestNum"].text(), ++*calls);
                                return rs;
                            });
    }
    ~ProcedureHook() { db::Procedures::add(m_name, m_original.parameterCount, m_original.forAdmission); }

private:
    QString m_name;
    db::ProcedureInfo m_original;
};

} // namespace pharmacytest
