/*
 * Builds the charge slip number window and ties it to the counter functions. Each activation reads
 * the counter into the box and shows the session's station. A station search reads the counter and
 * saves it again. Save, or any key the box refuses, stores the typed number. The number that comes
 * back replaces the typed text; a failure leaves the text as typed and shows the error notice.
 */
#include "billing/slips/frmChargeSlipVerification.h"
#include "platform/ui/LabelButtons.h"
#include "billing/slips/ChargeSlipSettingData.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "foundation/state/Session.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A sunken panel for the station code or name; its minimum width comes from twips converted for
// the parent's screen.
QLabel *shownBox(QWidget *parent, const char *name, int twips)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ui::twipsToPixelsX(twips, parent));
    return l;
}

} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    ui::Keys &formKeys = ui::Keys::of(this);
    formKeys.setPreview(true);

    lblStation[0] = shownBox(this, "lblStation_0", 900);
    lblStation[1] = shownBox(this, "lblStation_1", 3000);
    imgSearch = new QToolButton(this);
    imgSearch->setObjectName(QStringLiteral("imgSearch"));
    imgSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    imgSearch->setToolTip(QStringLiteral("Search"));
    imgSearch->setAutoRaise(true);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    txtChargeSlip->setMinimumWidth(ui::twipsToPixelsX(1800, this));
    labelButtons = new LabelButtons(this);
    lblExit[0] = labelButtons->add(this, "lblExit_0", QStringLiteral("Close"), [this] { reject(); });
    // Save closes the window Accepted only when a number was stored; a refusal or failure keeps it
    // open with the typed text.
    lblExit[1] = labelButtons->add(this, "lblExit_1", QStringLiteral("Save"), [this] {
        if (SaveChargeSlipNumber())
            accept();
    });
    imgLegend = exitImage(this, "imgLegend", [this] { reject(); });

    // A zero code, Backspace, '.', '/' and digits pass through. Any other key, Enter included, is
    // swallowed by setting it to 0 and triggers a save, without closing the window.
    ui::Keys::of(txtChargeSlip).onKeyPress([this](int &ascii) {
        if (ascii == 0 || ascii == ui::KeyCode::Back || ascii == '.' || ascii == '/' || (ascii >= '0' && ascii <= '9'))
            return;
        ascii = 0;
        SaveChargeSlipNumber();
    });
    connect(imgSearch, &QToolButton::clicked, this, &frmChargeSlipVerification::imgSearch_Click);
    ui::onActivate(this, [this] { Activate(); });

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nurse Station"), this), 0, 0);
    auto *station = new QHBoxLayout;
    station->addWidget(lblStation[0]);
    station->addWidget(lblStation[1], 1);
    station->addWidget(imgSearch);
    fields->addLayout(station, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Charge Slip #"), this), 1, 0);
    fields->addWidget(txtChargeSlip, 1, 1, Qt::AlignLeft);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(imgLegend);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(lblExit[1]);
    bottom->addWidget(lblExit[0]);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(fields);
    outer->addLayout(bottom);
}

void frmChargeSlipVerification::readCounter()
{
    // An empty counter table leaves whatever the box already holds.
    if (const std::optional<qint64> n = ReadPlainSlipCounter())
        txtChargeSlip->setText(QString::number(*n));
}

void frmChargeSlipVerification::Activate()
{
    try {
        readCounter();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    lblStation[0]->setText(gStationCode);
    lblStation[1]->setText(gStationName);
    // The search is enabled only for a signed-in user whose station is exactly "ALL"; with no
    // current user it stays disabled.
    imgSearch->setEnabled(gCurrentUser && gCurrentUser->Station == QLatin1String("ALL"));
}

void frmChargeSlipVerification::imgSearch_Click()
{
    try {
        components::clsCodeSearch *search = CodeSearch();
        // No search component, or a listing that returns false, leaves the station and box
        // unchanged and saves nothing.
        if (!search || !search->SearchListing(QString(), 10))
            return;
        lblStation[0]->setText(search->StationRecord.ResultCode);
        lblStation[1]->setText(search->StationRecord.Station);
        readCounter();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Placed outside the try so a failed read returns before saving. After a good read, it stores
    // the counter value just shown, moved up past any used slips.
    SaveChargeSlipNumber();
}

bool frmChargeSlipVerification::SaveChargeSlipNumber()
{
    std::optional<qint64> stored;
    try {
        // The trimmed text goes through db::val and is cast to qint64. Any exception from the set
        // shows the notice and keeps the typed text.
        stored = SetPlainSlipCounter(qint64(db::val(txtChargeSlip->text().trimmed())));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!stored) {
        ui::Notify(QStringLiteral("There is no charge slip counter in the database. No number was stored."));
        return false;
    }
    // The box shows the stored number, which can be above the typed one: typed 500 may come back
    // as 502.
    txtChargeSlip->setText(QString::number(*stored));
    ui::Notify(QStringLiteral("Available Charge Slip Number : ") + txtChargeSlip->text());
    return true;
}
