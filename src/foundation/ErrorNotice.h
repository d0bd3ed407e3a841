#pragma once
#include <QString>
#include <exception>

// The one box with which most operations report an unexpected failure: the error's
// description, a blank line and "Please notify your IT department.".
void ShowErrorNotice(const QString &description);
void ShowErrorNotice(const std::exception &error);

// The text a nurse is shown of a failure: a database error's description, else its message.
QString ErrorDescription(const std::exception &error);
