#pragma once
#include "roads/OpenedForms.h"
#include "roads/Road.h"

#include <QObject>
#include <QTest>
#include <functional>
#include <memory>

namespace roads {

// A road's test class: the program started as N001 before its first step, and checked clean
// (every scripted box shown, the diagnostic log empty, no window left open unannounced) and
// closed after its last. `hospital`, when given, changes the demo hospital before the program
// starts. The frm* windows shown while it runs are recorded under its class name.
class RoadTest : public QObject {
    Q_OBJECT
public:
    explicit RoadTest(std::function<void(db::Connection &)> hospital = {}) : m_hospital(std::move(hospital)) {}

protected:
    std::unique_ptr<Road> m_road;

protected slots:
    void initTestCase()
    {
        m_opened = std::make_unique<OpenedForms>(QLatin1String(metaObject()->className()));
        m_road = std::make_unique<Road>(QStringLiteral("N001"), QStringLiteral("nicu"), m_hospital);
        QVERIFY(m_road->started());
    }
    void cleanupTestCase()
    {
        m_road->verifyClean();
        m_road.reset();
    }

private:
    std::function<void(db::Connection &)> m_hospital;
    std::unique_ptr<OpenedForms> m_opened; // written when the road's object goes
};

} // namespace roads
