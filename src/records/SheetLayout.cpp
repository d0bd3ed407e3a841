/*
 * Builds the layout pieces the discharge sheet's tabs share: captioned frames, caption and box
 * pairs on a grid, the patient information frame and the banner row. Widgets are parented to the
 * page or form they are given. The banner's row layout is returned without a parent for the caller
 * to place.
 */
#include "records/SheetLayout.h"
#include "platform/ui/LabelButtons.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

QWidget *framed(const QString &caption, QWidget *box, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    (new QVBoxLayout(frame))->addWidget(box);
    return frame;
}

void putLabelled(QGridLayout *grid, const QString &caption, QWidget *box, int row, int col)
{
    grid->addWidget(ui::label(caption, box), row, col);
    // The label's mnemonic focuses the box; the pair takes columns col and col+1.
    grid->addWidget(box, row, col + 1);
}

QGroupBox *sheetPatientFrame(QWidget *page, SheetPatientBoxes &b)
{
    // The numbers are minimum widths in pixels that readOnlyBox applies.
    b.txtIDnum = ui::readOnlyBox(page, "txtIDnum", 90);
    b.txtSex = ui::readOnlyBox(page, "txtSex", 40);
    b.txtAge = ui::readOnlyBox(page, "txtAge", 60);
    b.txtCS = ui::readOnlyBox(page, "txtCS", 90);
    b.txtDoctors = ui::readOnlyBox(page, "txtDoctors", 220);
    b.txtFinalDiagnosis = ui::memo(page, "txtFinalDiagnosis");
    // The height is capped at 60 pixels so the diagnosis box stays a short band under the grid.
    b.txtFinalDiagnosis->setMaximumHeight(60);
    // the history's diagnosis, the doctor's: neither sheet stores nor prints it, so it is not typed here
    b.txtFinalDiagnosis->setReadOnly(true);
    b.txtADMDate = ui::readOnlyBox(page, "txtADMDate", 90);
    b.txtADMTime = ui::readOnlyBox(page, "txtADMTime", 90);
    b.txtDcrDate = ui::readOnlyBox(page, "txtDcrDate", 90);
    b.txtDcrTime = ui::readOnlyBox(page, "txtDcrTime", 90);
    auto *info = new QGroupBox(QStringLiteral("Patient Information"), page);
    auto *g = new QGridLayout(info);
    putLabelled(g, QStringLiteral("Admission No."), b.txtIDnum, 0, 0);
    putLabelled(g, QStringLiteral("Sex"), b.txtSex, 0, 2);
    putLabelled(g, QStringLiteral("Age"), b.txtAge, 0, 4);
    putLabelled(g, QStringLiteral("Civil Status"), b.txtCS, 0, 6);
    putLabelled(g, QStringLiteral("Attending Physician(s)"), b.txtDoctors, 1, 0);
    putLabelled(g, QStringLiteral("Admission Date"), b.txtADMDate, 1, 2);
    putLabelled(g, QStringLiteral("Admission Time"), b.txtADMTime, 1, 4);
    // Row 2 leaves columns 0 and 1 empty so the discharge fields line up under the admission ones.
    putLabelled(g, QStringLiteral("Discharge Date"), b.txtDcrDate, 2, 2);
    putLabelled(g, QStringLiteral("Discharge Time"), b.txtDcrTime, 2, 4);
    g->addWidget(ui::label(QStringLiteral("Final Diagnosis"), b.txtFinalDiagnosis), 3, 0);
    // The diagnosis spans columns 1 through 7, the full width of the four pairs above it.
    g->addWidget(b.txtFinalDiagnosis, 3, 1, 1, 7);
    return info;
}

SheetBanner sheetBanner(QDialog *form, const QString &title)
{
    SheetBanner b;
    b.title = new QLabel(title, form);
    b.title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    b.imgPatient = new QLabel(form);
    b.imgPatient->setObjectName(QStringLiteral("imgPatient"));
    // The patient picture is the style's standard info-view icon at 24 by 24 pixels.
    b.imgPatient->setPixmap(form->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    b.lblPatient = new QLabel(form);
    b.lblPatient->setObjectName(QStringLiteral("lblPatient"));
    // The name's colour is the QColor name that ui::toQColor gives.
    b.lblPatient->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(ui::toQColor(0xC0).name()));
    // The exit picture is given a callback that rejects the form.
    b.imgLegend_1 = exitImage(form, "imgLegend_1", [form] { form->reject(); });
    // The row is made without a parent, so it must be added to a layout by the caller.
    b.row = new QHBoxLayout;
    b.row->addWidget(b.title);
    b.row->addStretch();
    b.row->addWidget(b.imgPatient);
    b.row->addWidget(b.lblPatient);
    b.row->addSpacing(12);
    b.row->addWidget(b.imgLegend_1);
    return b;
}
