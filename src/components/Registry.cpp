/*
 * Keeps one process-wide table from ProgID to factory. CreateObject goes through it to build each
 * component and stamps the component with the ProgID it was asked for. ScopedRegistration puts a
 * factory in place for its lifetime, then restores the earlier one or removes the entry.
 */
#include "components/Registry.h"

namespace components {

// Trimming and lower-casing let " Vantrope.clsDrug" and "vantrope.clsdrug" find the same entry.
static QString key(const QString &progId) { return progId.trimmed().toLower(); }

Registry::Registry() = default;

Registry &Registry::instance()
{
    static Registry r;
    return r;
}

// Inserting under an existing key replaces that factory.
void Registry::add(const QString &progId, Factory f) { m_factories.insert(key(progId), std::move(f)); }
void Registry::remove(const QString &progId) { m_factories.remove(key(progId)); }
bool Registry::contains(const QString &progId) const { return m_factories.contains(key(progId)); }
Factory Registry::factory(const QString &progId) const { return m_factories.value(key(progId)); }

std::unique_ptr<Component> Registry::create(const QString &progId) const
{
    const Factory f = factory(progId);
    // An empty factory and one that returns null both end in CreateError.
    std::unique_ptr<Component> c = f ? f() : nullptr;
    if (!c)
        throw CreateError(progId);
    // The caller's own spelling is stored, not the normalised key.
    c->m_progId = progId;
    return c;
}

std::unique_ptr<Component> CreateObject(const QString &progId)
{
    return Registry::instance().create(progId);
}

ScopedRegistration::ScopedRegistration(QString progId, Factory f)
    : m_progId(std::move(progId)), m_previous(Registry::instance().factory(m_progId))
{
    Registry::instance().add(m_progId, std::move(f));
}

ScopedRegistration::~ScopedRegistration()
{
    if (m_previous) Registry::instance().add(m_progId, m_previous);
    else Registry::instance().remove(m_progId);
}

} // namespace components
