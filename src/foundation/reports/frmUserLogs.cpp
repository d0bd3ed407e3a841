/*
 * Implements the user-logs search. The nurse chooses Transaction or User, fills the frame that is
 * shown and presses its View, which opens NurseLogs.RPT in the modal viewer. A transaction search
 * passes the letter found for the chosen type name with an empty employee code. A user search
 * passes V with the picked nurse's code. Errors from the clock or the report are shown with the
 * error notice and leave the dialog open.
 */
#include "foundation/reports/frmUserLogs.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/ServerClock.h"
#include "foundation/users/frmUser.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Pairs a type's shown name with the letter the report is given. The names are listed
// alphabetically, but the letters do not follow that order.
struct TransactionType {
    const char *name;
    const char *letter;
};
// In the box's order.
constexpr TransactionType kTransactionTypes[] = {
    {"Cancel Request", "A"},
    {"Change Diet", "B"},
    {"Change Height and Weight", "C"},
    {"Edit Patient Profile", "D"},
    {"New Born Entry", "G"},
    {"Revoke Discharge Order", "E"},
    {"Revoke New Born Admission Request", "H"},
    {"Send Request", "F"},
};

} // namespace

QString TransactionTypeLetter(const QString &name)
{
    // Matching is case-insensitive on the whole name: "change diet" gives B. Any other text, such
    // as a partial name typed into the editable box, gives an empty string.
    const QString wanted = name.toUpper();
    for (const TransactionType &t : kTransactionTypes)
        if (wanted == QString::fromLatin1(t.name).toUpper())
            return QString::fromLatin1(t.letter);
    return {};
}

// Seven values in the report's parameter order; the last is always an empty string.
QVariantList NurseLogsReportValues(const QString &type, const QDate &from, const QDate &to, const QString &employeeCode)
{
    // dates travel as date values, never as text in the workstation's regional form
    return {gCurrentHospNum, gAddress1, type, from, to, employeeCode, QString()};
}

frmUserLogs::frmUserLogs(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs -  Search Options"));

    Option1_0 = new QRadioButton(QStringLiteral("Transaction"), this);
    Option1_0->setObjectName(QStringLiteral("Option1_0"));
    Option1_1 = new QRadioButton(QStringLiteral("User"), this);
    Option1_1->setObjectName(QStringLiteral("Option1_1"));
    auto *options = new QButtonGroup(this);
    // The ids 0 and 1 are what idClicked passes to applyLayout: 0 for Transaction, 1 for User.
    options->addButton(Option1_0, 0);
    options->addButton(Option1_1, 1);

    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fTransactions->setObjectName(QStringLiteral("fTransactions"));
    cboTransactions = new QComboBox(fTransactions);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    // The box is editable, so the nurse may type. NoInsert keeps typed text out of the list, and
    // viewByTransaction resolves the text itself.
    cboTransactions->setEditable(true);
    cboTransactions->setInsertPolicy(QComboBox::NoInsert);
    for (const TransactionType &t : kTransactionTypes)
        cboTransactions->addItem(QString::fromLatin1(t.name));
    cboTransactions->setMinimumContentsLength(30);
    dtpStartDate = ui::datePicker(fTransactions, "dtpStartDate");
    dtpEndDate = ui::datePicker(fTransactions, "dtpEndDate");
    lblSearch = ui::button(fTransactions, "lblSearch", QStringLiteral("View"));
    auto *tx = new QGridLayout(fTransactions);
    tx->addWidget(ui::label(QStringLiteral("Transaction Type:"), cboTransactions), 0, 0);
    tx->addWidget(cboTransactions, 0, 1, 1, 2);
    tx->addWidget(ui::label(QStringLiteral("Start Date:"), dtpStartDate), 1, 0);
    tx->addWidget(dtpStartDate, 1, 1);
    tx->addWidget(ui::label(QStringLiteral("End Date:"), dtpEndDate), 2, 0);
    tx->addWidget(dtpEndDate, 2, 1);
    tx->addWidget(lblSearch, 3, 2, Qt::AlignRight);
    tx->setColumnStretch(2, 1);
    tx->setRowStretch(4, 1);

    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fUser->setObjectName(QStringLiteral("fUser"));
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // The name is read-only and comes only from the picker. The hidden txtCode holds the matching
    // employee id that the report receives.
    txtEmployee->setReadOnly(true);
    txtEmployee->setMinimumWidth(txtEmployee->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
    cmdSearch = ui::button(fUser, "cmdSearch", QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Pick a nurse"));
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setVisible(false);
    dtpStartUser = ui::datePicker(fUser, "dtpStartUser");
    dtpEndUser = ui::datePicker(fUser, "dtpEndUser");
    lblViewUser = ui::button(fUser, "lblViewUser", QStringLiteral("View"));
    auto *us = new QGridLayout(fUser);
    us->addWidget(ui::label(QStringLiteral(" User Name"), txtEmployee), 0, 0);
    auto *name = new QHBoxLayout;
    name->addWidget(txtEmployee, 1);
    name->addWidget(cmdSearch);
    us->addLayout(name, 0, 1, 1, 2);
    us->addWidget(ui::label(QStringLiteral("Start Date:"), dtpStartUser), 1, 0);
    us->addWidget(dtpStartUser, 1, 1);
    us->addWidget(ui::label(QStringLiteral("End Date:"), dtpEndUser), 2, 0);
    us->addWidget(dtpEndUser, 2, 1);
    us->addWidget(lblViewUser, 3, 2, Qt::AlignRight);
    us->setColumnStretch(2, 1);
    us->setRowStretch(4, 1);

    lblClose = ui::button(this, "lblClose", QStringLiteral("Close"));
    setCancelButton(lblClose);

    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(new QLabel(QStringLiteral("Search by:"), this));
    optionRow->addWidget(Option1_0);
    optionRow->addWidget(Option1_1);
    optionRow->addStretch(1);
    // One frame at a time, in the same place: both get the size of the larger.
    const QSize frameSize = fTransactions->sizeHint().expandedTo(fUser->sizeHint());
    fTransactions->setFixedSize(frameSize);
    fUser->setFixedSize(frameSize);
    auto *frames = new QHBoxLayout;
    frames->addWidget(fTransactions);
    frames->addWidget(fUser);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(lblClose);
    auto *layout = new QVBoxLayout(this);
    // SetFixedSize gives the dialog exactly its layout's size and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(optionRow);
    layout->addLayout(frames, 1);
    layout->addLayout(bottom);

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    connect(options, &QButtonGroup::idClicked, this, &frmUserLogs::applyLayout);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::pickEmployee);
    connect(lblSearch, &QPushButton::clicked, this, &frmUserLogs::viewByTransaction);
    connect(lblViewUser, &QPushButton::clicked, this, &frmUserLogs::viewByUser);
    connect(lblClose, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog starts on the Transaction frame.
    applyLayout(0);
}

int frmUserLogs::exec()
{
    // A failing clock read shows the notice but still opens the dialog. When the server date was
    // never read, the workstation's date fills the pickers.
    try {
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    const QDate today = gServerDate.isValid() ? gServerDate.date() : QDate::currentDate();
    for (QDateEdit *d : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
        d->setDate(today);
    // Every opening resets the fields, and no type is selected until the nurse picks one.
    cboTransactions->setCurrentIndex(-1);
    txtEmployee->clear();
    txtCode->clear();
    applyLayout(0);
    return ui::Dialog::exec();
}

void frmUserLogs::applyLayout(int option)
{
    const bool byUser = option == 1;
    (byUser ? Option1_1 : Option1_0)->setChecked(true);
    fTransactions->setVisible(!byUser);
    fUser->setVisible(byUser);
    // The user frame is also disabled while it is hidden.
    fUser->setEnabled(byUser);
}

void frmUserLogs::pickEmployee()
{
    frmUser picker(this);
    // The picker's result is not checked: whatever it left in gPickedEmployeeName and
    // gPickedEmployeeId is copied into the fields.
    picker.exec();
    txtEmployee->setText(gPickedEmployeeName);
    txtCode->setText(gPickedEmployeeId);
}

void frmUserLogs::viewByTransaction()
{
    if (cboTransactions->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select transaction type."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    const QString type = TransactionTypeLetter(cboTransactions->currentText());
    // Typed text that names no type returns silently, with no message.
    if (type.isEmpty())
        return;
    printReport(type, dtpStartDate->date(), dtpEndDate->date(), QString());
    // This runs only after the modal viewer has closed, and it keeps the Transaction frame
    // showing.
    applyLayout(0);
}

void frmUserLogs::viewByUser()
{
    if (txtEmployee->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select employee."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    // V marks a search by user. The employee code comes from the hidden field the picker filled.
    printReport(QStringLiteral("V"), dtpStartUser->date(), dtpEndUser->date(), txtCode->text());
    applyLayout(1);
}

void frmUserLogs::printReport(const QString &type, const QDate &from, const QDate &to, const QString &employeeCode)
{
    try {
        OpenReport(ReportFile(QStringLiteral("NurseLogs.RPT")), NurseLogsReportValues(type, from, to, employeeCode));
        // With the last argument true the modal viewer is used, and printing stays allowed by
        // default. An error from opening or showing lands in the catch below and leaves this
        // dialog open.
        ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
