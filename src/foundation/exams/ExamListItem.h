#pragma once
// The text of one exam in a catalogue list, and what travels beside it. The text is fixed:
// name padded to 45, five blanks, the department code, (laboratory) the section in three,
// (others) one blank, the code right-aligned in four. Readers take the department, code
// and section from the item's data, never from positions in the text, so a code longer
// than four characters is read whole.
#include <QMetaType>
#include <QString>
#include <QVariant>

struct ExamItemKey {
    QString department; // "LB", "XR", "US", "PT", ...
    QString code;       // as stored, not trimmed
    QString section;    // laboratory section, trimmed; "" for other departments

    QVariant toVariant() const { return QVariant::fromValue(*this); }
    // An empty key for data that is not an exam key.
    static ExamItemKey from(const QVariant &data) { return data.value<ExamItemKey>(); }
};
Q_DECLARE_METATYPE(ExamItemKey)

// The laboratory list's item: `section` is the row's section code.
QString LabExamListItem(const QString &description, const QString &section, const QString &code);
// Every other exam list's item, with the catalogue's own department code.
QString ExamListItem(const QString &description, const QString &department, const QString &code);
// A line of the other-departments list: trimmed name, 100 blanks, trimmed department code.
QString DepartmentLine(const QString &itemName, const QString &revenueId);
