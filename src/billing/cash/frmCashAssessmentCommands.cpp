// The cash assessment window's commands: Save, Ignore All and Delete on the entry grid;
// Reprint and Revoke on the list of saved assessments.
#include "billing/AdmissionNotice.h"
#include "billing/EntryFormParts.h"
#include "billing/assessment/AssessmentSubject.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/EntryRowRules.h"
#include "billing/assessment/AssessmentRows.h"
#include "billing/assessment/AssessmentListData.h"
#include "billing/SaveQuestion.h"
#include "billing/cash/CashAssessmentSave.h"
#include "billing/cash/frmCashAssessment.h"
#include "billing/engine/EntrySave.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

const QString kDateTime = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
const QString kRevoked = QStringLiteral("REVOKED");
const QString kGiven = QStringLiteral("GIVEN");

// The refusal of a revoke by the assessment's status; "" for an open one.
QString revokeRefusal(const QString &status)
{
    if (status == kRevoked)
        return QStringLiteral("Can't revoke this assessment. It is already been REVOKED.");
    if (status == kGiven)
        return QStringLiteral("Can't revoke this assessment. It was already processed by the Cashier department.");
    return QString();
}

// A list date as the slip prints it; the list may show it without seconds.
QString slipDate(const QString &listed)
{
    for (const QString &format : {kDateTime, QStringLiteral("MM/dd/yyyy hh:mm AP")}) {
        const QDateTime d = QLocale::c().toDateTime(listed, format);
        if (d.isValid())
            return QLocale::c().toString(d, kDateTime);
    }
    return listed;
}

} // namespace

void frmCashAssessment::connectCommands()
{
    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveEntries(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { IgnoreAll(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(MSHFlexList, &ui::FlexGrid::Picked, this, [this] { ListRowClicked(); });
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] {
        ListRowClicked();
        Revoke();
    });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { Reprint(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { Revoke(); });
}

bool frmCashAssessment::checkBeforeSave()
{
    if (RefuseBlankGrid(*mshflexEntry, columns(),
                        {QStringLiteral("Can't save a blank charge! Please enter a charge first."),
                         QStringLiteral("Can't save a blank data. Please enter charges first.")}))
        return false;
    // a save takes every line or none: the first one left incomplete is named
    if (RefuseIncompleteLine(*mshflexEntry, columns(), *txtEntry))
        return false;
    return true;
}

std::vector<AssessmentRow> frmCashAssessment::rowsToSave() const
{
    // a cash line has no requesting doctor, remarks or specimen
    AssessmentLine base;
    base.hospNum = txtPno->text();
    base.idNum = m_setup.idNum;
    base.patient = txtPatient->text();
    base.entryTime = QLocale::c().toString(gServerDate, kDateTime);
    base.user = gValidatedUserId;
    return AssessmentRowsOf(*mshflexEntry, columns(), base);
}

QVariantList frmCashAssessment::slipValues(const QString &number, const QString &when, const QString &copyLabel) const
{
    // the patient's values as the chart handed them over: the ward list may show another baby
    const ChargeSlipHeader header{number,        txtPatient->text(), txtPno->text(), txtAge->text(),      txtSex->text(),
                                  txtRoom->text(), m_setup.idNum,    txtDoctor2->text(), m_setup.membership, m_setup.company,
                                  m_setup.admType};
    QVariantList values = AssessmentSlipParameters(header, copyLabel, QString());
    values[8] = values[9] = when;
    return values;
}

void frmCashAssessment::SaveEntries()
{
    QString number, savedAt;
    QVariantList slip;
    EntrySaveSteps steps;
    steps.check = [this] { return checkBeforeSave(); };
    // the question names the baby and the lines, as every billing save does
    steps.verify = [this] {
        const QString baby = QStringLiteral("%1 (%2)").arg(txtPatient->text().trimmed(), m_setup.idNum.trimmed());
        return AskToVerify(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department Code and the "
                                          "Item Code of the Procedure/Item.\n\rDo you want to proceed in saving these charge(s)?"),
                           AssessmentToVerify(baby, rowsToSave()), QStringLiteral("Important Message"));
    };
    steps.signInAgain = QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save these Charge(s)?");
    steps.signInTitle = QStringLiteral("Notification");
    steps.write = [&] {
        savedAt = QLocale::c().toString(gServerDate, kDateTime);
        number = SaveCashAssessment(SharedConnection(), rowsToSave(), gStationCode,
                                    AdmissionToSave(m_setup.admission, m_setup.idNum, QStringLiteral("Nothing was saved.")));
    };
    steps.refused = [this](const std::exception &e) {
        if (const auto *refused = dynamic_cast<const AdmissionChangedSince *>(&e)) {
            AdmissionChanged(refused->change, refused->now); // rolled back: the rows wait for another save
            return true;
        }
        if (!dynamic_cast<const AssessmentCounterMissing *>(&e))
            return false; // nothing was written: the rows stay for another try
        ui::Notify(QStringLiteral("Assessment counter is missing. Please notify your IT department."), ui::Icon::Critical);
        return true;
    };
    steps.reset = [&] {
        slip = slipValues(number, savedAt, QStringLiteral("ORIGINAL COPY"));
        Form_Load();
        txtEntry->setFocus();
    };
    steps.tell = [&] {
        if (gIsPrintChargeSlip) {
            try {
                PrepareAssessmentSlip(number);
                ShowAssessmentSlip(QStringLiteral("Print Assessment Slip"), slip);
            } catch (const std::exception &e) {
                ShowErrorNotice(e); // the assessment is saved; its slip can be reprinted from the list
            }
        }
        LoadAssessmentList();
    };
    RunEntrySave(steps);
}

void frmCashAssessment::AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now)
{
    const QString nothing = QStringLiteral("Nothing was saved");
    if (TellUnfollowedChange(change, now, nothing))
        return;
    // as Post Charges does: the window follows the baby, its typed lines priced for the room and account as they are now
    try {
        m_setup.admission = now;
        m_setup.membership = now->membership;
        m_setup.company = now->company;
        m_setup.admType = now->admType;
        txtRoom->setText(now->room);
        for (int r = 1; r < mshflexEntry->Rows(); ++r)
            if (!cell(r, "Item").trimmed().isEmpty())
                m_editor->Reprice(r);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    ui::Notify(AdmissionChangeNotice(change, nothing, true), ui::Icon::Warning);
}

void frmCashAssessment::IgnoreAll()
{
    // as deleting every row would: row 1 emptied, the others gone
    for (int r = mshflexEntry->Rows() - 1; r >= 1; --r)
        DeleteEntryRow(r);
}

void frmCashAssessment::DeleteLine()
{
    DeleteCurrentLine(*m_entry);
}

QString frmCashAssessment::listCell(int row, const char *key) const
{
    return listColumns().text(*MSHFlexList, row, key);
}

void frmCashAssessment::ListRowClicked()
{
    cmdOption[0]->setEnabled(gIsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCashAssessment::Reprint()
{
    const std::optional<QString> picked = m_picked->key(AssessmentGoneText());
    const int row = picked ? MSHFlexList->Row() : 0;
    const QString number = row > 0 ? listCell(row, "AssessNum").trimmed() : QString();
    if (number.isEmpty())
        return;
    const QString revoked = QStringLiteral("Can't reprint this asssessment. It is already been REVOKED.");
    if (listCell(row, "STATUS").trimmed().toUpper() == kRevoked) {
        ui::Notify(revoked, ui::Icon::Warning);
        return;
    }
    while (!ValidateUser())
        if (!ui::Ask(QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?"),
                     ui::Icon::Information))
            return;
    if (!gIsPrintChargeSlip)
        return;
    // read before the check's reload moves the rows
    const QString when = slipDate(listCell(row, "DATE").trimmed());
    // the status as it is now, not as the list read it
    if (!PrepareListedReprint(m_setup.idNum, *picked, number, revoked, [this] { LoadAssessmentList(); }))
        return;
    try {
        ShowAssessmentSlip(QStringLiteral("Reprint Assessment Slip"), slipValues(number, when, QStringLiteral("REPRINTED COPY")));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmCashAssessment::Revoke()
{
    // the line the nurse sees picked now, whatever reloads came since her click
    const std::optional<QString> key = m_picked->key(AssessmentGoneText());
    const int row = key ? MSHFlexList->Row() : 0;
    if (row < 1)
        return;
    // the cash desk takes an assessment whole, so it is revoked whole: the question names every line
    if (RevokeListedAssessment(*MSHFlexList, listColumns(), {"AssessNum", "RevenueID", "ItemID", "AMOUNT"}, m_setup.idNum, *key,
                               listCell(row, "AssessNum").trimmed(), listCell(row, "STATUS").trimmed().toUpper(),
                               {revokeRefusal(kRevoked), revokeRefusal(kGiven)}, [this] { LoadAssessmentList(); }))
        cmdOption[1]->setEnabled(false);
}
