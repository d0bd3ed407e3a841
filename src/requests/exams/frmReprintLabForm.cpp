#include "requests/exams/frmReprintLabForm.h"
#include "components/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/exams/LabFormData.h"

#include <QPushButton>
#include <QStyle>

namespace {

const char *const kListFields[] = {"Code", "Description", "Requestdate", "RequestedBy", "Section", "Type",
                                   "Specimen", "RequestNum", "PrintGroup", "Chargeslip", "Remarks"};

QString labelOf(const QString &code, std::initializer_list<std::pair<const char *, const char *>> labels, const QString &current)
{
    for (const auto &[c, label] : labels)
        if (code == QLatin1String(c))
            return QLatin1String(label);
    return current;
}

} // namespace

const ui::ColumnTable &frmReprintLabForm::columns()
{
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
    connect(mshflexLabList, &ui::FlexGrid::Click, this, [this] { cmdOption[0]->setEnabled(true); });
}

int frmReprintLabForm::exec()
{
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
    m_loaded = true;
    SetUpLabList();
    const ui::ColumnTable &cols = columns();
    try {
        db::Recordset rs = exams::ReadLaboratoryRequests(m_idNum, gStationCode);
        mshflexLabList->setEnabled(!rs.IsEOF());
        // every row at once, then the cells: a long admission fills in one pass
        mshflexLabList->setRedraw(false);
        mshflexLabList->setRows(rs.RecordCount() + 2);
        int row = 1;
        for (; !rs.IsEOF(); rs.MoveNext(), ++row) {
            for (const char *field : kListFields) {
                const db::Field f = rs[QLatin1String(field)];
                QString text = f.isNull() ? QString() : f.text();
                if (qstrcmp(field, "Requestdate") == 0 && !f.isNull())
                    text = ui::formatDate(f.toDateTime(), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
                else if (qstrcmp(field, "Type") == 0)
                    text = text.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
                cols.setText(*mshflexLabList, row, field, text);
            }
        }
        mshflexLabList->setRedraw(true);
        mshflexLabList->setRow(row);
    } catch (const std::exception &e) {
        mshflexLabList->setRedraw(true);
        ShowErrorNotice(e);
    }
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + m_pxName);
}

void frmReprintLabForm::cmdReprint_Click()
{
    const int row = mshflexLabList->Row();
    if (row < 1 || columns().text(*mshflexLabList, row, "Code").isEmpty()) {
        ui::MsgBox(QStringLiteral("No laboratory exams was selected."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    auto &validation = frmTransaction_UserValidation::instance();
    validation.setPostOrCancel(0);
    validation.exec();
    if (gValidatedUserId.trimmed().isEmpty())
        return;
    ReprintPrintGroup();
}

void frmReprintLabForm::ReprintPrintGroup()
{
    const ui::ColumnTable &cols = columns();
    const int current = mshflexLabList->Row();
    try {
        db::Recordset rs = exams::ReadPrintGroup(m_idNum, gStationCode, cols.text(*mshflexLabList, current, "PrintGroup").trimmed());
        if (rs.IsEOF())
            return;
        const QString type = rs["Type"].text();
        gTransplantLabel = labelOf(rs["TRANSPLANT"].text().trimmed(), {{"0", "Non_Transplant"}, {"1", "Transplant"}}, gTransplantLabel);
        gDialysisLabel = labelOf(rs["DIALYSIS"].text().trimmed(), {{"0", "None"}, {"1", "Pre-Dialysis"}, {"2", "Post-Dialysis"}},
                                 gDialysisLabel);
        // the doctor who asked for these requests, not whoever was chosen last in this run
        const QString doctor = rs["RequestingDoctor"].text();
        const QString account = gPatientSearch ? gPatientSearch->PatientMaster.Account.AccountNumber.trimmed() : QString();
        const QString attending = gPatientSearch ? gPatientSearch->Admission.AttendingDoctor1.Code : QString();
        std::vector<exams::LabFormLine> lines;
        QString section;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            section = rs["SectionID"].text();
            lines.push_back({rs["Code"].text(), rs["SpecimenID"].text(), section, rs["ProcessBy"].text(), type, account,
                             rs["RequestNum"].text(), attending, rs["Requestdate"].toDateTime()});
        }
        exams::SaveLabFormLines(gValidatedUserId, lines);
        PrintLabRequestForm(type, section, cols.text(*mshflexLabList, current, "Chargeslip").trimmed(), doctor);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmReprintLabForm::PrintLabRequestForm(const QString &type, const QString &sectionId, const QString &chargeSlip,
                                            const QString &requestingDoctor)
{
    const QString accommodation = gPatientSearch ? gPatientSearch->Admission.Room.Accomodation.Description : QString();
    const QVariantList values{gAddress1, gPhoneNum, gCurrentHospNum, m_idNum, m_pxName, m_text5, m_text6, m_text7,
                              accommodation, chargeSlip, QString(),
                              type.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                              gTransplantLabel, gDialysisLabel, requestingDoctor, QStringLiteral("In-Patient"), gValidatedUserId,
                              sectionId, QStringLiteral("D")};
    const ReportOutput &out = reportOutput();
    const QString path = ReportFile(QStringLiteral("LabRequestForm.RPT"));
    out.open ? out.open(path, values) : OpenReport(path, values);
    const QString caption = QStringLiteral("REPRINT LABORATORY REQUEST FORM");
    out.show ? out.show(false, caption, true) : ShowReport(false, caption, false, true);
}
