#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db { class Connection; }

// Builders that insert only the rows a test case needs, with plain defaults.
namespace fixtures {

struct PatientRow {
    QString hospNum = QStringLiteral("H1");
    QString last = QStringLiteral("DELA CRUZ");
    QString first = QStringLiteral("BABY BOY");
    QString middle = QStringLiteral("SANTOS");
    QString sex = QStringLiteral("M");
    QDateTime birth = QDateTime(QDate(2026, 12, 1), QTime(6, 30));
    QString account; // empty: the patient's own
};
void addPatient(db::Connection &c, const PatientRow &p = {});

struct AdmissionRow {
    QString idNum = QStringLiteral("126001");
    QString hospNum = QStringLiteral("H1");
    QDateTime admitted = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    QString room = QStringLiteral("NICU-01"); // created with its station and class when missing
    QString roomClass = QStringLiteral("A");
    QString station = QStringLiteral("NIC");
    QString account;
    QString doctor; // attending doctor 1, created when given
    QVariant billingDate;
    QVariant dischargeDate;
    QVariant okeyNICU = 1; // Null: no tbPatient2 row
};
// Adds the admission (and its patient when missing).
void addAdmission(db::Connection &c, const AdmissionRow &a = {});
// Every admission's department flags (PT, CT, RTS, AU, NU, HS, MRI, Mammo) set to `flag`.
void setDepartmentFlags(db::Connection &c, const QVariant &flag);

struct OutPatientRow {
    QString idNum = QStringLiteral("126201B"); // as stored: an out-patient number ends in "B"
    QString hospNum = QStringLiteral("H1");
    QDateTime admitted = QDateTime(QDate(2026, 12, 9), QTime(14, 0));
    QString account;   // empty: the patient's own
    QString doctor;    // Doctor1, created when given
    QString complaint; // with a diagnosis code: an out-patient history row
    QString diagnosis;
    QVariant billingDate;
    QVariant dischargeDate;
};
// Adds an out-patient ("B") visit to the out-patient tables, as the hospital stores one
// (and its patient when missing).
void addOutPatientVisit(db::Connection &c, const OutPatientRow &v = {});

void addRoom(db::Connection &c, const QString &room, const QString &roomClass = QStringLiteral("A"),
             const QString &station = QStringLiteral("NIC"));
void addDoctor(db::Connection &c, const QString &code, const QString &last, const QString &first, const QString &middle = {});
void addCompany(db::Connection &c, const QString &account, const QString &name, const QString &cls = QStringLiteral("H"));
// A nurse who may sign in to NIC and NICU with `password` (typed form), holding `rights`.
void addNurse(db::Connection &c, const QString &code = QStringLiteral("N001"), const QString &password = QStringLiteral("nicu"),
              const QString &rights = QStringLiteral("|1|3|4"), const QString &last = QStringLiteral("SANTOS"),
              const QString &first = QStringLiteral("MARIA"), const QString &middle = QStringLiteral("CRUZ"));
// The one-row settings tables and slip counter a started client reads.
void addStationSettings(db::Connection &c, const QString &clientName = QStringLiteral("DEMO"));

} // namespace fixtures
