#pragma once
#include "components/Component.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace components {

// The PhilHealth CF4 object of the class library: the main menu sets its members, then
// calls ShowEntry; the entry window itself is the component's.
class clsCF4 : public QObject {
    Q_OBJECT
public:
    QString IdNum, StationID, Title;
    bool ShowPrint = false;
    QString HospitalName, HospitalAddress, ReportPath, EmployeeCode;
    // Opens the component's own CF4 entry window for the members set.
    void ShowEntry() { emit entryShown(); }

    // Whether the CF4 rules apply to an admission; unset, they apply to every one.
    std::function<bool(const QString &idNum)> RequiredFor;
    // True when the rules do not apply to the admission in IdNum or its CF4 is complete;
    // otherwise tells the nurse "The PhilHealth CF4 of this patient is not complete." and
    // answers False. DbError when the record cannot be read or no connection was given.
    bool ValidateRequirements();
    void setConnection(db::Connection *c) { m_c = c; }

signals:
    void entryShown();

private:
    db::Connection *m_c = nullptr;
};

// The class library object the user component hands out.
class TavrelClasses {
public:
    bool UseClasses = false;
    void InitWithDB(db::Connection *c)
    {
        m_c = c;
        m_cf4.setConnection(c);
    }
    clsCF4 *clsCF4Object() { return &m_cf4; }

private:
    db::Connection *m_c = nullptr;
    clsCF4 m_cf4;
};

// Tavrel_User.clsCurrentuser: logs the nurse in, owns the one connection of the system
// and tells who is logged in.
class clsCurrentuser : public Component {
public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    QString PasswordDeptCode;
    QWidget *hwndParentForm = nullptr;

    // Runs the log-in dialog; returns when it closes.
    virtual void ShowMain();
    bool Connected() const { return m_connected; }
    // THE connection; DbError when not connected.
    db::Connection &sqlconnection();

    QString EmployeeCode, EmployeeName, Initial, ServerName, Database, UserID, ServerPassword;
    QString Station; // the nurse's own station; "ALL" for one who serves every station
    TavrelClasses &TAVRELClasses() { return m_classes; }
    // Asks the logged-in nurse's password again; True lets the user-rights editor open.
    bool checkusersettings();
    // Changes the signed-in nurse's own password: true when `oldPassword` is hers and the new
    // one is stored; false, with nothing written, otherwise or when no one is signed in.
    // DbError when the database fails.
    bool ChangePassword(const QString &oldPassword, const QString &newPassword);

    // The check behind the dialog. Opens the database on first use: the embedded one is
    // created with the demo hospital on first start; any other address must hold a hospital
    // (NoDatabase, naming the create command, otherwise).
    // Waiting: her code met too many wrong passwords; `error` says how long it waits.
    enum class LogInResult { Accepted, Refused, Waiting, NoDatabase };
    LogInResult logIn(const QString &userCode, const QString &password, QString *error = nullptr);
    // Where the database is; defaults to NURSERY_DB or the embedded demo hospital.
    void setConnectionString(const QString &cs) { m_connectionString = cs; }
    QString connectionString() const { return m_connectionString; }

private:
    bool checkPassword(const QString &userCode, const QString &password, QStringList *row);
    std::unique_ptr<db::Connection> m_conn;
    QString m_connectionString;
    bool m_connected = false;
    TavrelClasses m_classes;
};

// The log-in dialog of the user component.
class frmLogIn : public QDialog {
    Q_OBJECT
public:
    explicit frmLogIn(clsCurrentuser &user, QWidget *parent = nullptr);

    QLineEdit *txtUserCode;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblServer;
    QLabel *lblChecking; // shown while her password is checked

private:
    QByteArray hashAside(const std::function<QByteArray()> &hash);
    void tryLogIn();
    clsCurrentuser &m_user;
};

} // namespace components
