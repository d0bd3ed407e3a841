#pragma once
#include "components/Component.h"

#include <QHash>
#include <functional>
#include <memory>
#include <stdexcept>

namespace components {

// A ProgID that no component is registered under (or whose component is not of the type
// asked for). notice() is what start-up shows before it ends the program.
class CreateError : public std::runtime_error {
public:
    explicit CreateError(QString progId)
        : std::runtime_error(("Cannot create object " + progId + ". Register this DLL.").toStdString()),
          m_progId(std::move(progId)) {}
    const QString &progId() const { return m_progId; }
    QString notice() const { return QStringLiteral("Cannot create object ") + m_progId + QStringLiteral(". Register this DLL."); }

private:
    QString m_progId;
};

using Factory = std::function<std::unique_ptr<Component>()>;

// ProgID -> factory. ProgIDs compare without regard to letter case, as the platform did.
// Components are added by explicit calls (see addHospitalComponents), not by static
// objects, which a static library would drop at link time.
class Registry {
public:
    static Registry &instance();

    void add(const QString &progId, Factory f);
    void remove(const QString &progId);
    bool contains(const QString &progId) const;
    Factory factory(const QString &progId) const; // empty when none
    std::unique_ptr<Component> create(const QString &progId) const;

private:
    Registry();
    QHash<QString, Factory> m_factories;
};

// Creates the component registered under `progId`; CreateError when there is none.
std::unique_ptr<Component> CreateObject(const QString &progId);

// Typed: CreateError also when the component is not a T.
template <class T>
std::unique_ptr<T> CreateObject(const QString &progId)
{
    std::unique_ptr<Component> c = CreateObject(progId);
    if (auto *t = dynamic_cast<T *>(c.get())) {
        c.release();
        return std::unique_ptr<T>(t);
    }
    throw CreateError(progId);
}

// For tests: puts a double under a ProgID for its lifetime, then restores what was there.
class ScopedRegistration {
public:
    ScopedRegistration(QString progId, Factory f);
    ~ScopedRegistration();
    ScopedRegistration(const ScopedRegistration &) = delete;
    ScopedRegistration &operator=(const ScopedRegistration &) = delete;

private:
    QString m_progId;
    Factory m_previous;
};

} // namespace components
