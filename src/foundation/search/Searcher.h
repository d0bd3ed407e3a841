#pragma once
#include <QString>

namespace db { class Recordset; }

// The code look-ups of admission types, vessels and hospitals. Each takes the typed text and
// answers True when a code was found (exactly one row matches) or picked in frmSearcher
// (several rows match; the hospital look-up also for an empty text); Code and Description
// then hold it. No match shows "Invalid code." ("No record found." for hospitals) and
// answers False; a database error shows the error notice and answers False. A False
// answer leaves Code and Description as they were.
class clssearcher {
public:
    bool SearchAdmissionType(const QString &text);
    bool SearchVessel(const QString &text);
    bool SearchHospital(const QString &text);
    // The hospital number of the patient the look-up serves, shown in the pick list.
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }

    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

private:
    template <class Find>
    bool lookUp(const QString &text, Find find, const QString &noRow, const QString &caption, const QString &query,
                bool emptyOpensDialog);
    QString m_code, m_description, m_hospNum;
};
