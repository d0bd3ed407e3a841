/*
 * Builds the "Printing of Request Form" dialog and its reprint path. The dialog itself only shows
 * messages. REPRINT reads the laboratory exams posted under gReferenceNum for the chart's
 * admission and stages them as the nurse's print lines through exams::SaveLabFormLines. It then
 * previews the form modelessly, with the header taken from the current chart. The dialog closes
 * after REPRINT whether the reprint succeeded or showed an error notice.
 */
#include "requests/exams/frmPrintRequestForm.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "requests/exams/LabFormData.h"
#include "requests/exams/LabFormReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmPrintRequestForm::frmPrintRequestForm(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmPrintRequestForm"));
    setWindowTitle(QStringLiteral("Printing of Request Form"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QString texts[4] = {
        QStringLiteral("Printing of request form is now being sent to the printer. Depending on the speed of your printer, it may "
                       "take a minute or two before the request form is printed."),
        QStringLiteral("If the request form is printed, click OK."),
        QStringLiteral("If the request form did not print, click REPRINT."),
        QStringLiteral("Make sure that the printer is properly connected to the computer and is turned-on before you click the "
                       "REPRINT button.")};
    // Four word-wrapped labels of a fixed 400-pixel width; with SetFixedSize below, the dialog
    // takes exactly their height.
    auto *messages = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        lblMessage[i] = new QLabel(texts[i], this);
        lblMessage[i]->setObjectName(QStringLiteral("lblMessage_%1").arg(i));
        lblMessage[i]->setWordWrap(true);
        lblMessage[i]->setFixedWidth(400);
        messages->addWidget(lblMessage[i]);
    }
    QFont bold = lblMessage[0]->font();
    bold.setBold(true);
    lblMessage[0]->setFont(bold);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addLayout(messages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *captions[2] = {"OK", "REPRINT"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setMinimumWidth(100);
        // Auto-default is off on both buttons, so only OK, made the default below, answers Enter.
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
    }
    cmdOption[0]->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOption[0], &QPushButton::clicked, this, &QDialog::accept);
    // Accept follows the reprint unconditionally, because ReprintPostedLabForm catches and shows
    // its own failures.
    connect(cmdOption[1], &QPushButton::clicked, this, [this] {
        ReprintPostedLabForm();
        accept();
    });
}

void frmPrintRequestForm::ReprintPostedLabForm()
{
    // Without a signed-in user, the lines go under an empty nurse code.
    const QString nurse = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    const QString referenceNum = gReferenceNum.trimmed();
    try {
        db::Recordset rs = exams::ReadPostedLabExams(gCurrentChart.admission.idNum, gStationCode, referenceNum);
        if (rs.IsEOF())
            return;
        // The first row gives the labels; a STAT exam anywhere makes the form STAT and each line
        // keeps its own priority, so no STAT specimen travels under a routine form.
        bool stat = false;
        // The transplant and dialysis labels come from the first posted row only.
        exams::SetLabFormLabels(rs["TRANSPLANT"].text(), rs["DIALYSIS"].text());
        // The account and attending doctor come from the patient search component, and are empty
        // without it.
        const QString account = gPatientSearch ? gPatientSearch->Admission.Account.AccountNumber.trimmed() : QString();
        const QString attending = gPatientSearch ? gPatientSearch->Admission.AttendingDoctor1.Code : QString();
        std::vector<exams::LabFormLine> lines;
        QString section;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Section is overwritten on every row, so the form's header shows the last row's
            // section.
            section = rs["Section"].text();
            // Only "Y" means STAT. For example, Types "Y" then "N" give lines STAT and ROUTINE and
            // a STAT form. The NURSE column fills each line's processBy.
            const bool lineStat = rs["Type"].text().trimmed() == QLatin1String("Y");
            stat = stat || lineStat;
            lines.push_back({rs["Code"].text(), rs["Specimen"].text(), section, rs["NURSE"].text(),
                             lineStat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"), account, rs["RequestNum"].text(),
                             attending, rs["CHARGE DATE"].toDateTime()});
        }
        // Staging comes first, so a failing save throws past the preview.
        exams::SaveLabFormLines(nurse, lines);
        PreviewPostedLabForm(stat, section, referenceNum);
    } catch (const std::exception &e) {
        // Any std::exception from the read, the save or the preview ends here in the error notice.
        ShowErrorNotice(e);
    }
}

void frmPrintRequestForm::PreviewPostedLabForm(bool stat, const QString &section, const QString &referenceNum)
{
    exams::LabFormHeader h;
    // The header comes from the current chart, not from the posted rows. The form opens in the
    // modeless viewer, and extra stays empty.
    h.hospNum = gCurrentChart.admission.hospNum;
    h.idNum = gCurrentChart.admission.idNum;
    h.patient = gCurrentChart.patientName;
    h.age = gCurrentChart.age;
    h.sex = gCurrentChart.sex;
    h.room = gCurrentChart.room;
    h.referenceNum = referenceNum;
    h.stat = stat;
    h.doctor = gCurrentChart.attendingDoctor1;
    h.nurse = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    h.section = section;
    exams::ShowLabRequestForm(h, QStringLiteral("REPRINT LABORATORY REQUEST FORM"), false);
}
