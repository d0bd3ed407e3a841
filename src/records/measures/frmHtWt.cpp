/*
 * Edits the chart admission's height and weight. The constructor fills two boxes from the patient
 * search component's history when it exists and keeps those values in m_old; save weighs only the
 * values changed from m_old, validates the user, then passes m_old as the values read and the
 * typed ones to SaveHeightWeight. After a refusal the lambda reloads m_old from the database while
 * the boxes keep what was typed.
 */
#include "records/measures/frmHtWt.h"
#include "foundation/ErrorNotice.h"
#include "foundation/checks/MeasureBoxes.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "components/search/PatientSearch.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/ShownAgain.h"

#include <QEvent>
#include <QTimer>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A click into a box selects its value, so that what the nurse types replaces it, never
// follows it ("2.42.4"). The selection waits for the click to end, which would undo it.
class SelectOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // Returning false lets the focus event reach the box as usual.
        return false;
    }
};

} // namespace

frmHtWt::frmHtWt(QWidget *parent) : ui::Dialog(parent), m_admission(gCurrentChart.admission)
{
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    auto *g = new QGridLayout;
    auto *selectOnEntry = new SelectOnEntry(this);
    // Row 0 is height and row 1 weight; storing at 1 - r puts height in txtHeight[1] and weight in
    // txtHeight[0], matching the object names.
    const char *const rows[][3] = {{"txtHeight_1", "Height", "cm."}, {"txtHeight_0", "Weight", "kg."}};
    for (int r = 0; r < 2; ++r) {
        QLineEdit *box = ui::textBox(this, rows[r][0], 0);
        txtHeight[size_t(1 - r)] = box;
        setMeasureBox(box, r == 0 ? rules::Measure::Height : rules::Measure::WeightKg,
                      r == 0 ? QStringLiteral("Please enter HEIGHT of new born in centimeters.")
                             : QStringLiteral("Please enter WEIGHT of new born in kilograms."),
                      QStringLiteral("Notification"));
        box->installEventFilter(selectOnEntry);
        g->addWidget(ui::label(QLatin1String(rows[r][1]), box), r, 0);
        g->addWidget(box, r, 1);
        g->addWidget(new QLabel(QLatin1String(rows[r][2]), this), r, 2);
    }
    // Without the search component m_old stays blank and the boxes empty, so a save finding no
    // stored row inserts one.
    if (gPatientSearch) {
        m_old = {gPatientSearch->Admission.History.Height, gPatientSearch->Admission.History.Weight};
        txtHeight[1]->setText(m_old.height);
        txtHeight[0]->setText(m_old.weight);
    }
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("&Save"));
    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    setMinimumWidth(ui::twipsToPixelsX(4200, this)); // room for the caption
    connect(cmdOption[0], &QPushButton::clicked, this, &frmHtWt::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
}

bool frmHtWt::measuresTyped()
{
    // a value kept as it was shown is not weighed again: the nurse did not type it
    const QString shown[] = {m_old.weight, m_old.height};
    // shown is indexed as txtHeight is, 0 weight and 1 height; height is weighed first and the
    // first refused box stops the save. Typed height "50" when "50" was shown is not weighed.
    for (int i : {1, 0})
        if (txtHeight[size_t(i)]->text() != shown[i] && !measureTyped(txtHeight[size_t(i)]))
            return false;
    return true;
}

void frmHtWt::save()
{
    // The boxes are weighed before the validation, so a refused value never asks for the user.
    if (!measuresTyped() || !ValidateUser())
        return;
    try {
        // The new values go in struct order, height from txtHeight[1] then weight from
        // txtHeight[0].
        SaveHeightWeight(m_admission, m_old, {txtHeight[1]->text(), txtHeight[0]->text()}, gValidatedUserId, gStationCode);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        // told what they are now, her entries stay; her next save is weighed against those
        if (e.number() == db::DbError::Refused)
            readShownAgain([this] { m_old = ReadHeightWeight(m_admission.idNum); });
        return;
    } catch (const std::exception &e) {
        // Any other failure only shows the notice; m_old stays as it was.
        ShowErrorNotice(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Height and Weight was succesfully updated."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    // The dialog closes only after a successful save.
    accept();
}
