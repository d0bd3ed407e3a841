/*
 * Two dialogs for signing in to a transaction. frmTransaction_UserValidation checks a user code
 * and password against the department; in mode 1 it also takes a cancellation reason, typed or
 * appended from frmCMRemarks, a picker listing the server's cancellation remarks. The mode, remark
 * keeping, length limit, subject and baby name are set before exec and reset when the dialog
 * finishes, so each holds for one showing. Results go to the members and to gValidatedUserId,
 * gValidatedUserName and gValidationRemarks; ValidateUser and ValidateUserFor configure the single
 * instance, show it and answer from gValidatedUserId.
 */
#include "foundation/users/frmTransaction_UserValidation.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/UserValidation.h"
#include "foundation/users/ValidationData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const ui::ColumnTable &CMRemarkColumns()
{
    // The selector column has zero width and no heading, so it is not shown.
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 0, {}},
        {"RemarkID", QStringLiteral("Code"), 600, Qt::AlignLeft},
        {"Remarks", QStringLiteral("Remarks"), 4200, Qt::AlignLeft},
    };
    return columns;
}

// A reason typed on several lines is stored on one: each line break becomes one blank.
QString oneLine(QString text)
{
    // Each break character becomes its own blank: "a\r\nb" gives "a  b". The caller trims only the
    // ends.
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.replace(c, u' ');
    return text;
}

} // namespace

frmCMRemarks::frmCMRemarks(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmCMRemarks"));
    setWindowTitle(QStringLiteral("CM Remarks"));
    lblDoctor = new QLabel(QStringLiteral("List of CM Remarks"), this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    QFont bold = lblDoctor->font();
    bold.setBold(true);
    lblDoctor->setFont(bold);
    mshFlexCMRemarks = new ui::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    mshFlexCMRemarks->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto *hint = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow keys "
                                           "Up/Down to choose then press Enter Key."),
                            fraMessage);
    hint->setWordWrap(true);
    (new QVBoxLayout(fraMessage))->addWidget(hint);
    imgLegend = ui::button(this, "imgLegend", QStringLiteral("Exit"));
    setCancelButton(imgLegend);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraMessage, 1);
    bottom->addWidget(imgLegend, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDoctor);
    layout->addWidget(mshFlexCMRemarks, 1);
    layout->addLayout(bottom);
    // The size is given in twips and converted for this widget's screen.
    resize(ui::twipsToPixelsX(5600, this), ui::twipsToPixelsY(4800, this));

    connect(mshFlexCMRemarks, &ui::FlexGrid::DblClick, this, &frmCMRemarks::pick);
    ui::Keys::of(mshFlexCMRemarks).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(imgLegend, &QPushButton::clicked, this, &QDialog::reject);
}

int frmCMRemarks::exec()
{
    // The previous pick is cleared, so closing with Exit leaves no selection from an earlier
    // showing.
    m_selected.clear();
    // Remarks are read from the database each time the picker opens.
    LoadRemarks();
    mshFlexCMRemarks->setFocus();
    return ui::Dialog::exec();
}

void frmCMRemarks::LoadRemarks()
{
    ui::FlexGrid &g = *mshFlexCMRemarks;
    g.Clear();
    g.setRows(2);
    CMRemarkColumns().apply(g);
    // The grid stays disabled unless rows arrive, and pick refuses a disabled grid, so a failed or
    // empty read can never yield a pick.
    g.setEnabled(false);
    try {
        const db::Recordset rs = ReadCMRemarks();
        g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
        g.setEnabled(!rs.isEmpty());
        // Row 1 is the first data row under the headings, so Enter picks the first remark straight
        // away.
        g.setRow(1);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmCMRemarks::pick()
{
    const int row = mshFlexCMRemarks->Row();
    // Row 0 is the heading row. A grid with fewer columns than the table would have no Remarks
    // column to read.
    if (!mshFlexCMRemarks->isEnabled() || row < 1 || mshFlexCMRemarks->Cols() < CMRemarkColumns().count())
        return;
    const QString remark = CMRemarkColumns().text(*mshFlexCMRemarks, row, "Remarks");
    // A blank remark keeps the picker open rather than returning an empty choice.
    if (remark.trimmed().isEmpty())
        return;
    m_selected = remark;
    accept();
}

frmTransaction_UserValidation::frmTransaction_UserValidation()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    QFont bold = lblPrompt->font();
    bold.setBold(true);
    lblPrompt->setFont(bold);
    lblSubject = new QLabel(this);
    lblSubject->setObjectName(QStringLiteral("lblSubject"));
    // Plain text shows a subject exactly as given, even when it contains tag-like characters.
    lblSubject->setTextFormat(Qt::PlainText);
    lblSubject->hide();
    txtUserID = ui::textBox(this, "txtUserID", 20);
    txtAccessCode = ui::textBox(this, "txtAccessCode", 30);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks = ui::memo(fraRemarks, "txtRemarks");
    // Tab leaves the reason box instead of typing a tab into the reason.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setFixedHeight(txtRemarks->fontMetrics().lineSpacing() * 4 + 12);
    Command1 = ui::button(fraRemarks, "Command1", QStringLiteral("Search CM Remarks"));
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("OK"));
    // The picker is a child of this dialog, created once and reused by every searchRemarks.
    CMRemarks = new frmCMRemarks(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Code / ID"), txtUserID);
    form->addRow(QStringLiteral("User Password"), txtAccessCode);
    txtUserID->setMinimumWidth(txtUserID->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
    auto *remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);
    remarks->addWidget(Command1, 0, Qt::AlignRight);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the form shrinks when the reason is hidden
    layout->addWidget(lblPrompt);
    layout->addWidget(lblSubject);
    layout->addLayout(form);
    layout->addWidget(fraRemarks);
    layout->addLayout(okRow);

    SetSignInKeys(this, txtUserID, txtAccessCode, [this] { runCheck(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::runCheck);
    connect(Command1, &QPushButton::clicked, this, &frmTransaction_UserValidation::searchRemarks);
    connect(this, &QDialog::finished, this, [this] {
        // the mode and the kept remark hold for one showing only
        m_postOrCancel = 0;
        // Because this reset runs on finished, ValidateUser must set the mode, keeping and limit
        // again before each exec. A caller that sets nothing gets the bare sign-in with no reason.
        m_keepRemarks = false;
        m_remarksLimit = 0;
        m_subject.clear();
        m_baby.clear();
    });
}

int frmTransaction_UserValidation::exec()
{
    m_accepted = false;
    m_userId.clear();
    m_userName.clear();
    m_remarks.clear();
    gValidatedUserId.clear();
    gValidatedUserName.clear();
    // A kept remark survives only when keeping was asked and the mode is not 1. In mode 1,
    // runCheck writes a fresh reason, so the old one is cleared first.
    if (m_postOrCancel == 1 || !m_keepRemarks)
        gValidationRemarks.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtRemarks->clear();
    ui::setMemoLimit(txtRemarks, m_remarksLimit);
    setLocked(false);
    lblPrompt->setText(m_baby.isEmpty() ? QStringLiteral("Please sign in.") : QStringLiteral("Please sign in for %1.").arg(m_baby));
    lblSubject->setText(m_subject);
    lblSubject->setVisible(!m_subject.isEmpty());
    // Any nonzero mode shows the reason frame and the OK button. Mode 0 is the bare
    // code-and-password form, signed in by Enter in the password box.
    const bool tall = m_postOrCancel != 0;
    fraRemarks->setVisible(tall);
    cmdOK->setVisible(tall);
    txtUserID->setFocus();
    // The same act asked again after a refused password: what she typed is still there,
    // but the password. The code is selected where she starts, so the usual "code, Tab,
    // password" never puts the password in the code box, in clear.
    if (m_refused && m_refused->mode == m_postOrCancel && m_refused->subject == m_subject && m_refused->baby == m_baby) {
        // This needs the mode, subject and baby all to equal those of the refused showing. For
        // example, a refused cancellation followed by a different record's cancellation starts
        // empty.
        txtUserID->setText(m_refused->userId);
        txtUserID->selectAll();
        txtRemarks->setPlainText(m_refused->reason);
    }
    // The refused entry is used only once. It is dropped whether it matched or not, so only the
    // showing right after a refusal can be prefilled.
    m_refused.reset();
    return ui::Dialog::exec();
}

void frmTransaction_UserValidation::reject()
{
    // reject is also the path of a refused check. It clears the accepted user but keeps m_refused,
    // which was set just before, for the next exec. gValidationRemarks is left untouched.
    m_accepted = false;
    m_userId.clear();
    m_userName.clear();
    gValidatedUserId.clear();
    gValidatedUserName.clear();
    ui::Dialog::reject();
}

void frmTransaction_UserValidation::setLocked(bool locked)
{
    // once the sign-in is accepted, only the reason may still change in this showing
    txtUserID->setReadOnly(locked);
    txtAccessCode->setReadOnly(locked);
}

void frmTransaction_UserValidation::runCheck()
{
    std::optional<SignedInPerson> person;
    QString refusal;
    try {
        person = CheckUserDepartmentAccess(txtUserID->text(), txtAccessCode->text());
        // The refusal wording is built inside the try because it also reads the database.
        if (!person)
            refusal = RefusedSignInMessage(txtUserID->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (!person) {
        ui::MsgBox(refusal, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        // Everything typed except the password is kept for a repeat of the same act.
        m_refused = Refused{m_postOrCancel, m_subject, m_baby, txtUserID->text(), txtRemarks->toPlainText()};
        reject();
        return;
    }
    // The name is published before the reason check. If the reason is missing, the dialog stays
    // open with the name set and gValidatedUserId still empty.
    gValidatedUserName = m_userName = person->name;
    if (m_postOrCancel == 1) {
        if (gIsAllowEntryOfReasonForCancellation) {
            gValidationRemarks.clear();
            QString reason = txtRemarks->toPlainText();
            // Only line breaks are removed for this emptiness test, so a reason made only of
            // blanks and breaks still counts as empty.
            for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
                reason.remove(c);
            if (reason.trimmed().isEmpty()) {
                // Locking the code and password stops them being edited while the reason is added.
                // The next OK reruns the whole check with the same entries.
                setLocked(true);
                ui::MsgBox(QStringLiteral("Please enter reason of cancellation."), ui::Buttons::OK, ui::Icon::Critical,
                           QStringLiteral("Notification"));
                txtRemarks->setFocus();
                return;
            }
        }
        // The stored reason has its breaks turned into blanks and its ends trimmed. When a reason
        // is not required, an empty one is accepted and stored empty.
        gValidationRemarks = m_remarks = oneLine(txtRemarks->toPlainText()).trimmed();
    }
    // The id is set last, after every early return, so it is filled only when the sign-in
    // completed.
    gValidatedUserId = m_userId = person->code;
    m_accepted = true;
    accept();
}

void frmTransaction_UserValidation::searchRemarks()
{
    CMRemarks->exec();
    const QString picked = CMRemarks->SelectedRemarks().trimmed();
    const QString text = txtRemarks->toPlainText();
    // Matching is by substring, so a remark already inside the typed text is not added again. For
    // example, text "Wrong item, late" with the pick "Wrong item" stays as it is.
    if (picked.isEmpty() || text.contains(picked))
        return; // nothing picked, or already in the reason
    // A blank box gets the remark after whatever whitespace it held. Otherwise ", " joins them:
    // "Duplicate" and "Wrong patient" give "Duplicate, Wrong patient".
    txtRemarks->setPlainText(text.trimmed().isEmpty() ? text + picked : text + QStringLiteral(", ") + picked);
    txtRemarks->moveCursor(QTextCursor::End);
    txtRemarks->setFocus();
}

void frmTransaction_UserValidation::setBaby(const QString &patientName, const QString &idNum)
{
    // exec reads this name for the prompt, and it lasts only until the dialog finishes.
    m_baby = WholeNamedBaby(patientName, idNum);
}

bool ValidateUserFor(const QString &patientName, const QString &idNum, qint16 postOrCancel, bool keepRemarks)
{
    frmTransaction_UserValidation::instance().setBaby(patientName, idNum);
    // The baby must be set before ValidateUser calls exec, since exec builds the prompt from it.
    return ValidateUser(postOrCancel, keepRemarks);
}

bool ValidateUser(qint16 postOrCancel, bool keepRemarks, int remarksLimit)
{
    frmTransaction_UserValidation &v = frmTransaction_UserValidation::instance();
    v.setPostOrCancel(postOrCancel);
    v.setKeepRemarks(keepRemarks);
    v.setRemarksLimit(remarksLimit);
    v.exec();
    // The answer comes from the global, which exec clears and only a completed runCheck fills.
    return !gValidatedUserId.trimmed().isEmpty();
}
