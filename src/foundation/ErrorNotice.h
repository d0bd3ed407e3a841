#pragma once
#include <QString>
#include <exception>

// The one box with which most operations report an unexpected failure: the error's
// description, a blank line and "Please notify your IT department.".
void ShowErrorNotice(const QString &description);
// As above for a caught error, in the system's words first (ErrorDescription). A lost
// connection, another workstation's save in the way, or a save that gave way to another one
// is the nurse's to try again, and a save refused because its record changed since the window
// read it (DbError Refused) is hers to read: its plain notice comes without the IT line, and a lost
// connection is told once per action however many of its steps meet it, and not at all to
// work a timer started (RunInBackground).
void ShowErrorNotice(const std::exception &error);

// The text a nurse is shown of a failure after a window's own words ("Error While Saving ..."):
// a database error's description, else its message.
QString ErrorDescription(const std::exception &error);
