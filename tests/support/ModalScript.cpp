#include "support/ModalScript.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace testsupport {

namespace {

bool heldTransaction()
{
    try {
        return hasSharedConnection() && SharedConnection().InTransaction();
    } catch (const db::DbError &) {
        return false; // not connected: nothing is held
    }
}

} // namespace

ModalScript::ModalScript()
{
    qApp->installEventFilter(this);
}

ModalScript::~ModalScript()
{
    qApp->removeEventFilter(this);
}

ModalScript &ModalScript::expect(const char *className, Action act)
{
    m_steps.push_back({QLatin1String(className), std::move(act)});
    return *this;
}

ModalScript &ModalScript::leavesOpen()
{
    if (!m_steps.empty())
        m_steps.back().leaves = true;
    return *this;
}

ModalScript &ModalScript::esc(const char *className)
{
    return expect(className, [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
}

bool ModalScript::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Show) {
        auto *d = qobject_cast<QDialog *>(o);
        if (d && d->isModal()) {
            // once the form's own loop is up, as a nurse would meet it
            QPointer<QDialog> form(d);
            QTimer::singleShot(0, this, [this, form] {
                if (form && form->isVisible())
                    answer(form);
            });
        }
    }
    return false;
}

void ModalScript::answer(QDialog *d)
{
    const QString name = QLatin1String(d->metaObject()->className());
    m_shown << name;
    QPointer<QDialog> form(d);
    if (m_steps.empty() || m_steps.front().className != name) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected modal form %1 (\"%2\")").arg(name, d->windowTitle())), __FILE__, __LINE__);
        d->reject();
        return;
    }
    const Step s = m_steps.front();
    m_steps.pop_front();
    // the save's rows would stay locked while the nurse, or a second station, acts in the form
    if (heldTransaction())
        QTest::qFail(qPrintable(QStringLiteral("%1 shown while a transaction is open").arg(name)), __FILE__, __LINE__);
    d->activateWindow();
    // thrown out of here it would pass through the form's event loop and end the whole run
    try {
        s.act(*d);
    } catch (const std::exception &e) {
        QTest::qFail(qPrintable(QStringLiteral("The step for %1 failed: %2").arg(name, QString::fromUtf8(e.what()))), __FILE__, __LINE__);
    }
    if (!form || !form->isVisible())
        return;
    // what the step's last key or click queued (a close posted to the loop) runs first
    QCoreApplication::processEvents();
    if (!form || !form->isVisible())
        return;
    if (m_strict && !s.leaves && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 (\"%2\") was left open by its step").arg(name, form->windowTitle())), __FILE__, __LINE__);
    form->reject();
}

void ModalScript::verifyDone() const
{
    if (!m_steps.empty())
        QTest::qFail(qPrintable(QStringLiteral("%1 expected form(s) never appeared, the next %2").arg(m_steps.size()).arg(m_steps.front().className)),
                     __FILE__, __LINE__);
}

} // namespace testsupport
