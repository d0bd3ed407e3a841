#pragma once
#include <QString>
#include <optional>

namespace db { class Recordset; }

// The sign-in dialogs' reads. UI-free; each uses the shared connection and lets database
// errors reach the caller.

// The department the sign-in check asks about: "NIC" for the clients KY and OMRA, else "NICU".
QString SignInDepartment();

struct SignedInPerson {
    QString code; // the user code as typed, trimmed
    QString name; // "LAST, FIRST MIDDLE"
};

// Asks the server whether the user code and password may sign in to the department. Both
// are trimmed; the password travels only scrambled, and both only as bound values, so a
// code with quotes or SQL in it is simply a wrong code. Nothing when refused.
std::optional<SignedInPerson> CheckUserDepartmentAccess(const QString &userCode, const QString &password);

// Whether the user code (trimmed) is an active user who may sign in to the department: a
// refused sign-in of such a code had the wrong password.
bool IsUserOfDepartment(const QString &userCode);

// The active remarks a cancellation reason is picked from: RemarkID, Remarks.
db::Recordset ReadCMRemarks();
