#pragma once
// The rows of a table whose save for the fixture's admission 126001 must be refused after
// another station changed her admission: column "change", the statement that station runs on
// a connection of its own, and column "refusal", the words the refusal starts with. The move
// is to NICU-02, which the test's ward must hold (fixtures::addRoom).
#include <QString>
#include <QTest>

namespace testsupport {

inline void addAdmissionChangeRows()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("discharged") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = GETDATE() WHERE IDNum = '126001'")
                                << QStringLiteral("DELA CRUZ, BABY BOY (126001) was discharged at");
    QTest::newRow("moved") << QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-02' WHERE IDNum = '126001'")
                           << QStringLiteral("DELA CRUZ, BABY BOY (126001) was moved to NICU-02");
}

} // namespace testsupport
