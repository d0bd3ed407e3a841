/*
 * Checks creating components by ProgID through CreateObject and ScopedRegistration. An
 * unregistered ProgID or a wrong requested type throws CreateError. Registrations last for their
 * C++ scope, match regardless of letter case, and a nested registration shadows the outer one
 * until it ends.
 */
#include "components/Registry.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {
struct FakeDrug : components::Component {};
struct OtherThing : components::Component {};
} // namespace

class RegistryTest : public QObject {
    Q_OBJECT
private slots:
    void unknownProgIdCannotBeCreated()
    {
        try {
            components::CreateObject(QStringLiteral("Nowhere.clsMissing"));
            QFAIL("created an unregistered component");
        } catch (const components::CreateError &e) {
            QCOMPARE(e.progId(), QStringLiteral("Nowhere.clsMissing"));
            // The notice text is compared exactly.
            QCOMPARE(e.notice(), QStringLiteral("Cannot create object Nowhere.clsMissing. Register this DLL."));
        }
    }

    void testDoubleStandsInForItsScope()
    {
        {
            // Registered only while reg lives.
            components::ScopedRegistration reg(QStringLiteral("Testing.clsDouble"), [] { return std::make_unique<FakeDrug>(); });
            // ProgIDs ignore letter case
            auto drug = components::CreateObject<FakeDrug>(QStringLiteral("TESTING.CLSDOUBLE"));
            QVERIFY(drug);
            // progId() keeps the spelling used to create the object, not the registered spelling.
            QCOMPARE(drug->progId(), QStringLiteral("TESTING.CLSDOUBLE"));
            // asking for the wrong type is the same failure as an unknown ProgID
            QVERIFY_THROWS_EXCEPTION(components::CreateError, components::CreateObject<OtherThing>(QStringLiteral("Testing.clsDouble")));
            {
                // A differently cased name counts as the same ProgID, so this shadows the outer
                // factory.
                components::ScopedRegistration inner(QStringLiteral("testing.clsdouble"), [] { return std::make_unique<OtherThing>(); });
                QVERIFY(components::CreateObject<OtherThing>(QStringLiteral("Testing.clsDouble")));
            }
            QVERIFY(components::CreateObject<FakeDrug>(QStringLiteral("Testing.clsDouble"))); // the outer one is back
        }
        // Leaving the outer scope removes the name entirely.
        QVERIFY(!components::Registry::instance().contains(QStringLiteral("Testing.clsDouble")));
    }
};

NURSERY_TEST(RegistryTest)
#include "RegistryTest.moc"
