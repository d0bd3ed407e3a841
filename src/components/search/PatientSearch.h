#pragma once
#include "components/Component.h"
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <QHash>
#include <optional>
#include <QString>

namespace db { class AdmissionLock; class Connection; class Recordset; }

namespace components {

// The patient component's object model: one current admission, one current out-patient
// visit and one current patient master for the whole program. Each successful validate
// call replaces them, and every window reads the same ones. Dates that are "0" in the
// old model are invalid QDateTimes here.

struct Coded {
    QString Code;
    QString Description;
};

struct DoctorRef {
    QString Code; // blank when none
    QString CompleteName;
};

struct PatientAddress {
    QString HouseStreet, Barangay, Town, Province;
    QString CompleteAddress() const;
};

struct PatientAccount {
    QString AccountNumber; // blank for the patient's own account
    QString Company;
};

class PatientRecord {
public:
    explicit PatientRecord(db::Connection **c) : m_c(c) {}
    // False when there is no such patient: the record stays as it was. Database errors throw.
    bool LoadPatient(const QString &hospitalNumber);
    void Refresh();
    QString Age(const QDateTime &at = QDateTime()) const;

    QString HospitalNumber, Lastname, FirstName, MiddleName, Sex, BloodType, BirthPlace;
    QDateTime BirthDate;
    Coded CivilStatus, Nationality, Religion;
    PatientAddress Address;
    QString SpouseName, FatherName, MotherName;
    PatientAccount Account;

private:
    friend class AdmissionRecord;
    void clear();
    // From a row holding the master's columns, each named `prefix` + its column.
    void fill(const db::Recordset &rs, const QString &prefix);
    db::Connection **m_c;
};

struct RoomInfo {
    QString RoomID;
    QString RoomClassID; // rate-class letter; empty for an incomplete admission
    db::Money RoomRate;
    Coded Station;
    Coded Accomodation;
    QString text() const { return RoomID; } // the label shown to the nurse
};

struct AdmissionHistory {
    QString admittingdiagnosis, ChiefComplaint, AdmittingImpression, FinalDiagnosis, Height, Weight, procedures;
    QString Precautions; // as at the read: another workstation may record them meanwhile
};

// The rest of what the admission's rows hold, read in the same statement as the record, so
// the chart's header reads none of them again. As stored, but for the defaults noted; the
// flags row (PATIENT_DATA.tbPatient2) belongs to in-patient admissions only.
struct AdmissionDetails {
    QString AccountNum, AccountNumII; // as stored, the patient's own hospital number included
    QString CompanyII;                // the second account's company
    QString CompanyClass;             // of the first account's company: "P" an HMO
    bool FlagsRow = false;            // False: the fields below are empty
    QString Diet;
    std::optional<QString> PhicMembership; // nothing when Null
    QString AdmissionType;
    QString TransplantID, DialysisID; // "0" when Null
    bool VIP = false;
    QString ExecutivePackage, AdmissionPackage; // descriptions of the package code
};

class AdmissionRecord {
public:
    explicit AdmissionRecord(db::Connection **c) : m_c(c), Patient(c) {}
    // The admission, its patient and its details in one read. False when not found: the
    // record stays as it was. Database errors throw DbError.
    bool Load(const QString &idNum);
    // Read from the out-patient tables: its number ends in "B", either case.
    bool IsOutPatientVisit() const;
    void Refresh();
    // Discharges the in-patient admission the gate's lock holds: its discharge date (whole
    // seconds), result, disposition, the discharging user, the room she lies in as the lock
    // read it and the attending doctor. Runs on the shared connection, so inside the caller's
    // transaction. False with nothing written when the admission is already discharged, or
    // `dischargeDate` lies before its admission; DbError when the write fails.
    bool DischargePatient(const db::AdmissionLock &lock, const QDateTime &dischargeDate, const QString &resultCode,
                          const QString &dispositionCode, const QString &userId, const QString &doctorCode);
    // As of today, or of the discharge once discharged: a newborn's age in days matters.
    QString Age() const { return Patient.Age(DischargeDate); }
    // True when the department (PH, CS, LB, XR, US, CT, PT, HS, RTS, AU, NU, NICU, MRI, Mammo)
    // may charge the account; False or unknown: cash basis for it.
    bool Okey(const QString &department) const { return OkeyState(department).value_or(false); }
    // The flag as stored: no value for Null (or a department without a flag).
    std::optional<bool> OkeyState(const QString &department) const { return m_okey.value(department.toUpper()); }
    bool OkeyPH() const { return Okey(QStringLiteral("PH")); }
    bool OkeyCS() const { return Okey(QStringLiteral("CS")); }
    bool OkeyLab() const { return Okey(QStringLiteral("LAB")); }
    bool OkeyXray() const { return Okey(QStringLiteral("XRAY")); }

    QString IDNumber, HospitalNumber;
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    QDateTime ReadAt; // the server's clock when the record was read
    RoomInfo Room;
    Coded HowAdmitted;
    DoctorRef AttendingDoctor1, AttendingDoctor2, AdmittingDoctor, ReferringDoctor;
    AdmissionHistory History;
    PatientAccount Account;
    AdmissionDetails Details;

private:
    db::Connection **m_c;
    QHash<QString, std::optional<bool>> m_okey;

public:
    PatientRecord Patient;
};

class OutPatientRecord {
public:
    explicit OutPatientRecord(db::Connection **c) : m_c(c), Patient(c) {}
    bool OpenOutPatient(const QString &idNum, const QString &hospitalNumber);
    void Refresh();

    QString IDNumber, HospitalNumber;
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    DoctorRef Doctor1, Doctor3;
    struct {
        QString ChiefComplaint;
        Coded Diagnosis1;
    } OPDHistory;

private:
    db::Connection **m_c;

public:
    PatientRecord Patient;
};

// Porlind.clsPatientSearch
class clsPatientSearch : public Component {
public:
    clsPatientSearch() : PatientMaster(&m_c), Admission(&m_c), m_outPatient(&m_c) {}
    bool InitConnection(db::Connection &c, const QString &applicationServer) override;

    // By hospital number.
    bool ValidatePatient(const QString &hospitalNumber);
    // By name (last, first, middle; matched ignoring letter case and outer blanks), or by
    // hospital number in the first argument when first and middle are blank. On success the
    // arguments take the stored names.
    bool ValidatePatient(QString &lastOrHospNum, QString &firstName, QString &middleName);
    // By admission number; one ending in "B" (either case) is an out-patient visit, read from
    // the out-patient tables into Admission (no room, its doctors as the attending ones).
    // False when not found: Admission stays as it was. Database errors throw DbError.
    bool ValidateAdmission(const QString &idNum);
    // By room id, ignoring letter case; an empty text lets the nurse pick one of the usable
    // rooms (False when she picks none). True: Room describes it. Database errors throw.
    bool ValidateRoom(const QString &roomText);

    struct {
        OutPatientRecord *clsOutPatient;
    } PatientClass{&m_outPatient};

    PatientRecord PatientMaster;
    AdmissionRecord Admission;
    RoomInfo Room;

private:
    db::Connection *m_c = nullptr;
    OutPatientRecord m_outPatient;
};

// "LAST, FIRST MIDDLE" of a doctor code; empty when the code is blank or unknown.
QString doctorCompleteName(db::Connection &c, const QString &code);

} // namespace components
