#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace components {

// What every hospital component shares: it is created by ProgID and handed the
// workstation's connection once. Each component adds the members its callers use.
class Component {
public:
    virtual ~Component() = default;

    // Keeps the connection (it outlives the component) and answers whether the component
    // is ready; `serverName` is the application server some components report against.
    virtual bool InitConnection(db::Connection &connection, const QString &serverName)
    {
        m_connection = &connection;
        m_serverName = serverName;
        return true;
    }

    const QString &progId() const { return m_progId; }
    db::Connection *connection() const { return m_connection; }
    const QString &serverName() const { return m_serverName; }

protected:
    db::Connection *m_connection = nullptr;
    QString m_serverName;

private:
    friend class Registry;
    QString m_progId;
};

// The nurse-activity components (requests, results and confinement history of the chart):
// start-up connects them and shut-down calls Class_Terminate before releasing them.
class clsNurseActivity : public Component {
public:
    virtual void Class_Terminate() {}
};

} // namespace components
