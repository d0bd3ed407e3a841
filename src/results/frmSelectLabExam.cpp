/*
 * Lets the nurse pick one laboratory exam, or all of them, and previews the historical tabular
 * laboratory report over a period for the patient the caller described in the public fields. The
 * code is either typed or filled by the code search, which also fills the name. Only the code
 * field reaches the report. View builds the report's header values and range from the caller's
 * fields and closes the dialog only when the preview call returns without throwing.
 */
#include "results/frmSelectLabExam.h"
#include "components/search/CodeSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/db/DbError.h"
#include "results/ResultPreview.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

frmSelectLabExam::frmSelectLabExam(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmSelectLabExam"));
    setWindowTitle(QStringLiteral("Select Laboratory Exam"));
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtExam = new QLineEdit(this);
    txtExam->setObjectName(QStringLiteral("txtExam"));
    cmdSearchExam = new QPushButton(QStringLiteral("..."), this);
    cmdSearchExam->setObjectName(QStringLiteral("cmdSearchExam"));
    chkAllExams = new QCheckBox(QStringLiteral("View All Exams"), this);
    chkAllExams->setObjectName(QStringLiteral("chkAllExams"));
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *code = new QHBoxLayout;
    code->addWidget(txtCode, 1);
    code->addWidget(cmdSearchExam);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Exam Code: "), code);
    form->addRow(QStringLiteral("Exam Name: "), txtExam);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAllExams);
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);

    // Checking the box clears the code and disables code, search and name. Unchecking re-enables
    // them but leaves the code empty, while the name keeps whatever it held.
    connect(chkAllExams, &QCheckBox::clicked, this, [this](bool all) {
        if (all)
            txtCode->clear();
        for (QWidget *w : {static_cast<QWidget *>(txtCode), static_cast<QWidget *>(cmdSearchExam), static_cast<QWidget *>(txtExam)})
            w->setEnabled(!all);
    });
    connect(cmdSearchExam, &QPushButton::clicked, this, &frmSelectLabExam::SearchExam);
    connect(cmdView, &QPushButton::clicked, this, &frmSelectLabExam::View);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSelectLabExam::SearchExam()
{
    try {
        // A missing search object throws into the catch below, so it is reported through the error
        // notice like any search failure.
        components::clsCodeSearch *search = CodeSearch();
        if (!search)
            throw db::DbError(db::DbError::General, QStringLiteral("The code search (Ombrix.clsCodeSearch) is not running."));
        // Code and name change only when the search reports a pick. A cancelled search leaves both
        // fields as they were.
        if (search->SearchListing(txtCode->text().trimmed(), 18)) {
            txtCode->setText(search->LabExamRecord.ResultCode);
            txtExam->setText(search->LabExamRecord.LabExam);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmSelectLabExam::View()
{
    try {
        // the admission last: the main table is the chart's admission only
        const QVariantList range{HospNo, StartDate, EndDate, txtCode->text()};
        PreviewResult(QStringLiteral("LabResultPrinting-Tabular.RPT"),
                      {HospNo, PName, Sex, Age, Doctor, QString(), QString(), QString(), BloodType, IdNum},
                      QStringLiteral("LABORATORY Tabular Result"),
                      {{QStringLiteral("Historical1.rpt"), range}, {QStringLiteral("Historical2.rpt"), range}}, true);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // Returning here skips accept, so after a failed preview the dialog stays open with its
        // fields intact.
        return;
    }
    accept();
}

} // namespace results
