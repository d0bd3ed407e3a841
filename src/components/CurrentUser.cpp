/*
 * Logs a nurse in against the hospital database and keeps the one connection the other components
 * share. logIn opens that connection on first use, copies its server details into the public
 * members, and checks the code and password through checkPassword. Only on success does it fill
 * the employee members, set the connected flag and hand the connection to
 * Component::InitConnection. ChangePassword and checkusersettings answer false until that flag is
 * set. frmLogIn is the dialog ShowMain runs: it checks the lengths, calls logIn and reports each
 * result.
 */
#include "components/CurrentUser.h"
#include "components/Encryption.h"
#include "components/PasswordData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/HospitalOpening.h"
#include "platform/ui/MessageBox.h"
#include "server/access/Passwords.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

namespace {
// The longest user code and password the hospital's accounts have.
constexpr int kUserCodeLength = 20, kPasswordLength = 30;
} // namespace

// setConnectionString can replace this address before the first logIn. Once the connection is
// open, logIn reuses m_conn and no longer reads the address.
clsCurrentuser::clsCurrentuser() : m_connectionString(db::defaultHospitalAddress()) {}
clsCurrentuser::~clsCurrentuser() = default;

// Checks only m_conn, so this answers after a refused log-in too, because the connection opened
// for that attempt stays open.
db::Connection &clsCurrentuser::sqlconnection()
{
    if (!m_conn)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The program is not connected to the database."));
    return *m_conn;
}

// The check and a password change both trim the password, scramble it and trim the result, so one
// typed password gives one value in both places.
static QString scrambled(const QString &password)
{
    return ScrambleText(QStringLiteral("E"), kScrambleKey, password.trimmed()).trimmed();
}

// The stored procedure returns the user's row only when the code, the scrambled password and
// PasswordDeptCode match; no row is a refusal. Both callers reach here only once m_conn exists.
// The credential is kept for ChangePassword. The row gets six fields in this order: employee ID,
// last, first and middle name, initial, and station code.
bool clsCurrentuser::checkPassword(const QString &userCode, const QString &password, QStringList *row)
{
    db::Recordset rs = m_conn->Call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                    {userCode.trimmed(), scrambled(password), PasswordDeptCode});
    if (rs.IsEOF())
        return false;
    m_credential = rs["Credential"].text();
    if (row)
        *row = {rs["EmployeeID"].text(), rs["Lastname"].text(), rs["FirstName"].text(), rs["MiddleName"].text(),
                rs["Initial"].text(), rs["StationCode"].text()};
    return true;
}

clsCurrentuser::LogInResult clsCurrentuser::logIn(const QString &userCode, const QString &password, QString *error)
{
    try {
        // The connection is opened once and kept across attempts, so a refused try does not
        // reconnect.
        if (!m_conn) {
            m_conn = db::openHospital(m_connectionString);
            const db::ConnectionInfo &info = m_conn->info();
            ServerName = info.serverName();
            Database = info.databaseName();
            UserID = info.user;
            ServerPassword = info.password;
            // Made now, so that checking an unknown code later costs what a wrong password costs.
            server::decoyPasswordHash();
        }
    } catch (const db::DbError &e) {
        // A failure to open becomes NoDatabase, with the database layer's description in error
        // when error is not null.
        if (error)
            *error = e.description();
        return LogInResult::NoDatabase;
    }
    QStringList row;
    // A database failure during the check is reported like a failed open, so the dialog shows its
    // description.
    try {
        if (!checkPassword(userCode, password, &row))
            return LogInResult::Refused;
    } catch (const db::DbError &e) {
        if (error)
            *error = e.description();
        return LogInResult::NoDatabase;
    }
    // The indices follow the order in which checkPassword fills the row.
    EmployeeCode = row[0];
    // Example: first "F", middle "Mid" and last "L" give "F M. L". With no middle name, the empty
    // argument leaves a double space that simplified() closes, giving "F L".
    EmployeeName = QStringLiteral("%1 %2 %3").arg(row[2], row[3].isEmpty() ? QString() : row[3].left(1) + u'.', row[1]).simplified();
    Initial = row[4];
    Station = row[5].trimmed();
    // The flag is set only after a successful check. InitConnection then gives the base the shared
    // connection and the server name.
    m_connected = true;
    Component::InitConnection(*m_conn, ServerName);
    return LogInResult::Accepted;
}

// Needs a prior successful logIn. Both passwords are scrambled the way the check scrambles them,
// and the credential from that check is sent along with the employee code.
bool clsCurrentuser::ChangePassword(const QString &oldPassword, const QString &newPassword)
{
    if (!m_connected)
        return false;
    return changeStoredPassword(*m_conn, EmployeeCode, m_credential, scrambled(oldPassword), scrambled(newPassword));
}

// The dialog is modal over hwndParentForm. After it returns, Connected() tells whether a log-in
// succeeded, since Cancel only rejects.
void clsCurrentuser::ShowMain()
{
    frmLogIn dialog(*this, hwndParentForm);
    dialog.exec();
}

// Answers false before any log-in, when the prompt is cancelled, or when the password is wrong. A
// database failure during the check reaches the caller as DbError.
bool clsCurrentuser::checkusersettings()
{
    if (!m_connected)
        return false;
    const std::optional<QString> pw = ui::InputPassword(QStringLiteral("Enter your password:"), QStringLiteral("User Settings"));
    if (!pw)
        return false;
    return checkPassword(EmployeeCode, *pw, nullptr); // the caller tells a refusal
}

frmLogIn::frmLogIn(clsCurrentuser &user, QWidget *parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("frmLogIn"));
    setWindowTitle(QStringLiteral("Log In"));
    txtUserCode = new QLineEdit(this);
    txtUserCode->setObjectName(QStringLiteral("txtUserCode"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter in either box presses.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Shows only the text after the last '@' of the address, or the whole address when it has
    // none; "nurse@ward" shows "ward".
    lblServer = new QLabel(QStringLiteral("Database: ") + user.connectionString().section(u'@', -1), this);
    lblServer->setObjectName(QStringLiteral("lblServer"));
    lblServer->setStyleSheet(QStringLiteral("color: gray"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Code:"), txtUserCode);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("<b>NEONATAL ICU</b><br>Please log in."), this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(lblServer);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogIn::tryLogIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLogIn::tryLogIn()
{
    // An empty code is never sent; focus goes back to the code box without a message.
    if (txtUserCode->text().trimmed().isEmpty()) {
        txtUserCode->setFocus();
        return;
    }
    // the boxes take any length, so a long paste is told here rather than cut where a limit falls
    const struct {
        QLineEdit *box;
        int most;
        const char *what;
    } limits[] = {{txtUserCode, kUserCodeLength, "user code"}, {txtPassword, kPasswordLength, "password"}};
    // Lengths are counted after trimming, as logIn trims too. A 31-character password stops here
    // with a message giving 31 and 30, and the box is selected so that typing replaces it.
    for (const auto &l : limits) {
        if (l.box->text().trimmed().size() <= l.most)
            continue;
        ui::MsgBox(QStringLiteral("The %1 is too long: it has %2 characters, and a %1 has at most %3. Please type it again.")
                       .arg(QLatin1String(l.what))
                       .arg(l.box->text().trimmed().size())
                       .arg(l.most),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Log In"));
        l.box->setFocus();
        l.box->selectAll();
        return;
    }
    QString error;
    // Only Accepted closes the dialog. Each other result shows its message and falls through to
    // clearing the password.
    switch (m_user.logIn(txtUserCode->text(), txtPassword->text(), &error)) {
    case clsCurrentuser::LogInResult::Accepted:
        accept();
        return;
    case clsCurrentuser::LogInResult::Refused:
        ui::MsgBox(QStringLiteral("Invalid user code or password. Please try again."), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Log In"));
        break;
    case clsCurrentuser::LogInResult::NoDatabase:
        // the database layer's words already say what is wrong and what to do, details after
        ui::MsgBox(error, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Log In"));
        break;
    }
    // the code stays, selected: "code, Tab, password" typed again replaces it and never puts
    // the password in the code box, where it would show
    txtPassword->clear();
    txtUserCode->setFocus();
    txtUserCode->selectAll();
}

} // namespace components
