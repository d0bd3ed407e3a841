#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// The error of the report engine: a missing or unreadable report file, a mistake in one,
// a parameter value it cannot take, a printer or export failure. Database errors of a
// report's queries stay db::DbError. `description()` is what the nurse is shown.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

} // namespace report
