/*
 * Lists the station's laboratory requests of one admission and reprints the form of a picked
 * request's print group. Load fills the grid through the KeptSelection, which keys the pick by
 * request number across reloads. A reprint captures the group from the grid, asks for a user
 * sign-in and reads the group again to find revoked requests. It then stages the lines under the
 * signed-in user through exams::SaveReprintLines and shows the form modally. Each revocation
 * refusal and each success reloads the list; a failure shows the error notice and leaves the list
 * as it was.
 */
#include "requests/exams/frmReprintLabForm.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/exams/LabFormData.h"
#include "requests/exams/LabFormReport.h"

#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

// The list's fields in read order; each name is also the grid column key in columns().
const char *const kListFields[] = {"Code", "Description", "Requestdate", "RequestedBy", "Section", "Type",
                                   "Specimen", "RequestNum", "PrintGroup", "Chargeslip", "Remarks"};

const QString kRequestGone = QStringLiteral("The laboratory request you selected is no longer in the list. Please select it again.");

} // namespace

const ui::ColumnTable &frmReprintLabForm::columns()
{
    // Column 0 is an unnamed spacer. RequestNum, PrintGroup and Chargeslip have zero width, so
    // they are hidden but still read back by the reprint.
    static const ui::ColumnTable table{
        {"", QString(), 0, {}},
        {"Code", QStringLiteral("Code"), 800, Qt::AlignLeft},
        {"Description", QStringLiteral("Description"), 4000, Qt::AlignLeft},
        {"Requestdate", QStringLiteral("Request Date"), 2000, Qt::AlignLeft},
        {"RequestedBy", QStringLiteral("Requested By"), 2000, Qt::AlignLeft},
        // wide enough for "CLINICAL CHEMISTRY" and "ROUTINE"
        {"Section", QStringLiteral("Section"), 2300, Qt::AlignLeft},
        {"Type", QStringLiteral("Type"), 1000, Qt::AlignLeft},
        {"Specimen", QStringLiteral("Specimen"), 1000, Qt::AlignLeft},
        {"RequestNum", QString(), 0, {}},
        {"PrintGroup", QString(), 0, {}},
        {"Chargeslip", QString(), 0, {}},
        {"Remarks", QStringLiteral("Remarks"), 2000, Qt::AlignLeft},
    };
    return table;
}

frmReprintLabForm::frmReprintLabForm(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    // The layout is given in twips and converted per axis for this widget's screen.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    setFixedSize(x(15240), y(7785));
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    mshflexLabList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    mshflexLabList->setGeometry(x(60), y(60), x(15135), y(6735));
    const char *names[2] = {"cmdOption_0", "cmdOption_1"};
    const QString captions[2] = {QStringLiteral("&Reprint"), QStringLiteral("&Close")};
    const QStyle::StandardPixmap pictures[2] = {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogCloseButton};
    const int lefts[2] = {11460, 13380};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = ui::button(this, names[i], captions[i]);
        cmdOption[i]->setIcon(style()->standardIcon(pictures[i]));
        cmdOption[i]->setGeometry(x(lefts[i]), y(6870), x(1815), y(850));
        cmdOption[i]->setAutoDefault(false);
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmReprintLabForm::cmdReprint_Click);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    // Any pick enables Reprint.
    connect(mshflexLabList, &ui::FlexGrid::Picked, this, [this] { cmdOption[0]->setEnabled(true); });
    // The pick's key is the row's trimmed, hidden RequestNum.
    m_picked = new ui::KeptSelection(*mshflexLabList, [this](int row) { return columns().text(*mshflexLabList, row, "RequestNum").trimmed(); });
}

int frmReprintLabForm::exec()
{
    // The list is read on the first exec only. Later opens show it as it was left, until a reprint
    // or a refusal reloads it.
    if (!m_loaded)
        Load();
    return ui::Dialog::exec();
}

void frmReprintLabForm::SetUpLabList()
{
    mshflexLabList->Clear();
    mshflexLabList->setRows(2);
    columns().apply(*mshflexLabList);
}

void frmReprintLabForm::Load()
{
    // The flag is set before reading, so a failed read is not retried by the next exec.
    m_loaded = true;
    m_picked->reload([this] { FillLabList(); });
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + m_pxName);
}

void frmReprintLabForm::FillLabList()
{
    SetUpLabList();
    const ui::ColumnTable &cols = columns();
    try {
        db::Recordset rs = exams::ReadLaboratoryRequests(m_idNum, gStationCode);
        mshflexLabList->setEnabled(!rs.IsEOF());
        // every row at once, then the cells: a long admission fills in one pass
        mshflexLabList->setRedraw(false);
        // The rows are the header row 0, one row per request and one spare. For example, 3
        // requests give rows 0 to 4, with the requests in rows 1 to 3.
        mshflexLabList->setRows(rs.RecordCount() + 2);
        int row = 1;
        for (; !rs.IsEOF(); rs.MoveNext(), ++row) {
            for (const char *field : kListFields) {
                const db::Field f = rs[QLatin1String(field)];
                // Null fields show blank, and a Null or non-"Y" Type shows ROUTINE.
                QString text = f.isNull() ? QString() : f.text();
                if (qstrcmp(field, "Requestdate") == 0 && !f.isNull())
                    text = ui::formatDate(f.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
                else if (qstrcmp(field, "Type") == 0)
                    text = text.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
                cols.setText(*mshflexLabList, row, field, text);
            }
        }
        mshflexLabList->setRedraw(true);
        // After the loop, row is one past the last request, so the spare row becomes current; with
        // no requests that is row 1.
        mshflexLabList->setRow(row);
    } catch (const std::exception &e) {
        // Redraw is turned back on before the notice, so the grid is not left frozen after a
        // failed read.
        mshflexLabList->setRedraw(true);
        ShowErrorNotice(e);
    }
}

void frmReprintLabForm::cmdReprint_Click()
{
    // a reload that lost the pick leaves no row current; key() then says so itself
    const bool lost = mshflexLabList->Row() < 1;
    // The row is 0 when the key is absent, so both a lost pick and no pick are refused below.
    const std::optional<QString> key = m_picked->key(kRequestGone);
    const int row = key ? m_picked->row() : 0;
    if (row < 1) {
        if (!lost)
            ui::MsgBox(QStringLiteral("No laboratory exams was selected."), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Notification"));
        return;
    }
    // the request and its print group as the list shows them at the command, whatever the sign-in brings
    const ui::ColumnTable &cols = columns();
    const QString printGroup = cols.text(*mshflexLabList, row, "PrintGroup").trimmed();
    const QString chargeSlip = cols.text(*mshflexLabList, row, "Chargeslip").trimmed();
    std::vector<ListedRequest> group;
    // Every listed row that shares the picked row's trimmed print group joins, the picked one
    // included. Each is named "Description (Code)" for the messages.
    for (int r = 1; r < mshflexLabList->Rows(); ++r)
        if (cols.text(*mshflexLabList, r, "PrintGroup").trimmed() == printGroup)
            group.push_back({cols.text(*mshflexLabList, r, "RequestNum").trimmed(),
                             cols.text(*mshflexLabList, r, "Description").trimmed() + QStringLiteral(" (") +
                                 cols.text(*mshflexLabList, r, "Code").trimmed() + u')'});
    auto &validation = frmTransaction_UserValidation::instance();
    // Only a non-empty gValidatedUserId after the sign-in lets the reprint go on; an empty one
    // stops with nothing read or written.
    validation.setPostOrCancel(0);
    validation.exec();
    if (gValidatedUserId.trimmed().isEmpty())
        return;
    // read again after the reprint, not after its failure: the notice has said enough
    if (ReprintPrintGroup(*key, group, printGroup, chargeSlip))
        Load();
}

QString frmReprintLabForm::RevokedText(const std::vector<ListedRequest> &group, const QStringList &requestNums) const
{
    QStringList names;
    for (const QString &number : requestNums) {
        const auto listed = std::find_if(group.begin(), group.end(), [&](const ListedRequest &r) { return r.requestNum == number; });
        // A number that is not in the captured group is shown as itself.
        names << (listed == group.end() ? number : listed->name);
    }
    // For example, two names give "A (1), B (2) of NAME (ID) were revoked ..."; a single name
    // takes "was".
    return names.join(QStringLiteral(", ")) + QStringLiteral(" of ") + m_pxName.trimmed() + QStringLiteral(" (") + m_idNum.trimmed() +
           (names.size() == 1 ? QStringLiteral(") was") : QStringLiteral(") were")) +
           QStringLiteral(" revoked at another station since this list was read.");
}

void frmReprintLabForm::RefuseRevoked(const std::vector<ListedRequest> &group, const QStringList &requestNums)
{
    Load(); // the list as it is now, behind the refusal
    ui::MsgBox(RevokedText(group, requestNums) + QStringLiteral(" Nothing was printed."), ui::Buttons::OK, ui::Icon::Warning,
               QStringLiteral("Notification"));
}

bool frmReprintLabForm::ReprintPrintGroup(const QString &picked, const std::vector<ListedRequest> &group, const QString &printGroup,
                                          const QString &chargeSlip)
{
    try {
        // The group is read again now, after the sign-in, so revokes made while the nurse signed
        // in are seen.
        db::Recordset rs = exams::ReadPrintGroup(m_idNum, gStationCode, printGroup);
        QStringList live;
        for (; !rs.IsEOF(); rs.MoveNext())
            live << rs["RequestNum"].text().trimmed();
        QStringList revoked;
        // A request captured from the grid but absent from the fresh read counts as revoked. For
        // example, a group of 10, 11 and 12 with 11 gone asks about printing with the other 2.
        for (const ListedRequest &r : group)
            if (!live.contains(r.requestNum))
                revoked << r.requestNum;
        // the request picked is gone: nothing of its group is printed in its name
        if (revoked.contains(picked)) {
            RefuseRevoked(group, {picked});
            return false;
        }
        // Any answer other than Yes reloads the list and prints nothing.
        if (!revoked.isEmpty()
            && ui::MsgBox(RevokedText(group, revoked) + QStringLiteral("\r\nDo you want to print the form with the other ") +
                              QString::number(live.size()) + QStringLiteral(" request(s)?"),
                          ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"), 2) != ui::Answer::Yes) {
            Load();
            return false;
        }
        // the admission as it is now: the form's age, sex and room are hers, as the chart shows them
        exams::LabFormHeader h;
        exams::SetLabFormPatient(h, m_idNum);
        // The loop above left the recordset at its end; rewinding reads the header values from the
        // first row.
        rs.MoveFirst();
        // The first row's Type is used for every line and for the STAT header.
        const QString type = rs["Type"].text();
        exams::SetLabFormLabels(rs["TRANSPLANT"].text(), rs["DIALYSIS"].text());
        // the doctor who asked for these requests, not whoever was chosen last in this run
        const QString doctor = rs["RequestingDoctor"].text();
        // SetLabFormPatient has just made gPatientSearch hold this admission, so these values are
        // hers; the account comes from the patient master.
        const QString account = gPatientSearch->PatientMaster.Account.AccountNumber.trimmed();
        const QString attending = gPatientSearch->Admission.AttendingDoctor1.Code;
        std::vector<exams::LabFormLine> lines;
        QString section;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            section = rs["SectionID"].text();
            lines.push_back({rs["Code"].text(), rs["SpecimenID"].text(), section, rs["ProcessBy"].text(), type, account,
                             rs["RequestNum"].text(), attending, rs["Requestdate"].toDateTime()});
        }
        // revoked while the nurse answered: the lines asked about are no longer what would print
        const QStringList meanwhile = exams::SaveReprintLines(gValidatedUserId, lines);
        if (!meanwhile.isEmpty()) {
            RefuseRevoked(group, meanwhile);
            return false;
        }
        // This is reached only after the lines were staged. A failure to show throws to the notice
        // below, the list is not reloaded, and the staged lines stay written.
        PrintLabRequestForm(h, type, section, chargeSlip, doctor);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    // The result is true only when the form was shown, which makes the caller reload.
    return true;
}

void frmReprintLabForm::PrintLabRequestForm(exams::LabFormHeader h, const QString &type, const QString &sectionId,
                                            const QString &chargeSlip, const QString &requestingDoctor)
{
    h.patient = m_pxName;
    h.referenceNum = chargeSlip;
    // Only a trimmed "Y" gives a STAT header. The printed nurse is the signed-in user, and the
    // viewer is modal.
    h.stat = type.trimmed() == QLatin1String("Y");
    h.doctor = requestingDoctor;
    h.nurse = gValidatedUserId;
    h.section = sectionId;
    h.extra = QStringLiteral("D");
    exams::ShowLabRequestForm(h, QStringLiteral("REPRINT LABORATORY REQUEST FORM"), true);
}
