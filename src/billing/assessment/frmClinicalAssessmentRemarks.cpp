/*
 * This dialog takes the remarks of one assessment line and, for the laboratory department "LB",
 * its specimen. Both go into the shared globals gAssessRemarks and gAssessSpecimenId, which Load
 * empties. ExamID and DeptID must be set before Load, which reads the exam's default specimen and,
 * when gMultipleSpecimens is on, opens the pop-up list Picture1. Clicking a row of that list takes
 * its code and description. Ok refuses while a lab line has no specimen; on success it keeps the
 * cleaned remarks and clears ExamID and DeptID.
 */
#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/state/answers/AssessmentAnswers.h"
#include "foundation/state/ExamOrders.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    // Sizes below are in twips, turned into pixels for this widget's screen.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen_1"));
    lblSpecimen[1]->setFrameShape(QFrame::Panel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    cmdSpecimen = ui::button(fraSpecimen, "cmdSpecimen", QStringLiteral("..."));
    // Neither button becomes the default, so Enter does not press it.
    cmdSpecimen->setAutoDefault(false);
    auto *specimen = new QHBoxLayout(fraSpecimen);
    specimen->setContentsMargins(0, 0, 0, 0);
    specimen->addWidget(lblSpecimen[0]);
    specimen->addWidget(lblSpecimen[1], 1);
    specimen->addWidget(cmdSpecimen);

    txtRemarks = ui::memo(this, "txtRemarks");
    cmdOption = ui::button(this, "cmdOption", QStringLiteral("&Ok"));
    cmdOption->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSpecimen);
    layout->addWidget(new QLabel(QStringLiteral("Remarks"), this));
    layout->addWidget(txtRemarks, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOption);
    layout->addLayout(buttons);
    setFixedSize(x(4800), y(2900));

    // Picture1 is a pop-up panel outside the layout, placed by geometry over the form. It stays
    // hidden until FillSpecimenList shows it and raises it on top.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    auto *popUp = new QVBoxLayout(Picture1);
    popUp->addWidget(lblHeading);
    popUp->addWidget(mshflexSpecimen, 1);
    Picture1->setGeometry(x(300), y(300), x(3795), y(2300));
    Picture1->hide();

    connect(cmdSpecimen, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::FillSpecimenList);
    connect(mshflexSpecimen, &ui::FlexGrid::Click, this, &frmClinicalAssessmentRemarks::PickSpecimen);
    connect(cmdOption, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::Ok);
    // Each activation of a lab dialog fills and shows the specimen list again.
    ui::onActivate(this, [this] {
        if (isLab())
            FillSpecimenList();
    });
}

bool frmClinicalAssessmentRemarks::isLab() const
{
    // Only an exact, case-sensitive "LB" after trimming counts as laboratory.
    return DeptID.trimmed() == QLatin1String("LB");
}

void frmClinicalAssessmentRemarks::resetSpecimenGrid()
{
    mshflexSpecimen->Clear();
    mshflexSpecimen->setRows(2);
    frmRemarks::specimenColumns().apply(*mshflexSpecimen);
}

void frmClinicalAssessmentRemarks::Load()
{
    // Both globals are emptied first, so a previous line's remarks or specimen never carry over.
    gAssessRemarks.clear();
    gAssessSpecimenId.clear();
    SpecimenMissing = false;
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    resetSpecimenGrid();
    fraSpecimen->setEnabled(isLab());
    fraSpecimen->setVisible(isLab());
    if (!isLab())
        return;
    try {
        // The call returns the description and writes the code through the pointer. A failure
        // shows the notice, and the list is still filled.
        lblSpecimen[1]->setText(GetLabExamSpecimen(ExamID.trimmed(), &gAssessSpecimenId));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    FillSpecimenList();
}

void frmClinicalAssessmentRemarks::FillSpecimenList()
{
    resetSpecimenGrid();
    // Without multiple specimens there is no pop-up, and the default specimen from Load stands.
    if (!gMultipleSpecimens) {
        Picture1->hide();
        return;
    }
    try {
        frmRemarks::appendSpecimens(*mshflexSpecimen, ExamID);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // The panel is shown even after a failed read, possibly with no rows.
    Picture1->show();
    Picture1->raise();
}

void frmClinicalAssessmentRemarks::PickSpecimen()
{
    const ui::ColumnTable &cols = frmRemarks::specimenColumns();
    const int row = mshflexSpecimen->Row();
    // A row below 1 is the header or no selection.
    if (row < 1)
        return;
    gAssessSpecimenId = cols.text(*mshflexSpecimen, row, "Code");
    lblSpecimen[1]->setText(cols.text(*mshflexSpecimen, row, "Description"));
    Picture1->hide();
}

bool frmClinicalAssessmentRemarks::SpecimenNeeded() const
{
    // A lab line needs both a specimen code and a label text; other departments never need one.
    return isLab() && (gAssessSpecimenId.isEmpty() || lblSpecimen[1]->text().isEmpty());
}

void frmClinicalAssessmentRemarks::Ok()
{
    if (SpecimenNeeded()) {
        ui::MsgBox(QStringLiteral("Please select specimen."), ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("Notification"));
        FillSpecimenList();
        return;
    }
    const QString remarks = CleanAssessmentRemarks(txtRemarks->toPlainText());
    // Empty remarks leave gAssessRemarks as it was.
    if (!remarks.isEmpty())
        gAssessRemarks = remarks;
    // Once these are cleared, isLab is false until new values are set, so a later activation does
    // not refill the list.
    ExamID.clear();
    DeptID.clear();
    accept();
}

// Every close comes through here: accept from Ok, and reject from Esc or the close box.
void frmClinicalAssessmentRemarks::done(int r)
{
    // closed without the specimen a laboratory line needs: the caller drops the line
    if (r != Accepted)
        SpecimenMissing = SpecimenNeeded();
    ui::Dialog::done(r);
}


void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent *e)
{
    // A press that reaches the dialog itself hides the pop-up list.
    Picture1->hide();
    ui::Dialog::mousePressEvent(e);
}

QString CleanAssessmentRemarks(const QString &text)
{
    // Trimming comes first, then each CR and LF becomes a space: "  a\r\nb " gives "a  b", with
    // two spaces.
    QString out = text.trimmed();
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}
