/*
 * Builds the discharge entry panel: five result options and six disposition options, a reason
 * frame for transfer or DAMA/HAMA, and admission and discharge date fields. Each option's code is
 * its index plus one. Toggle handlers keep the Died result linked to the Autopsied disposition and
 * load the stored reasons through the DischargeData readers when Transferred or DAMA/HAMA is
 * chosen. The checking methods show a message box and return false on the first problem found. The
 * two settings for transfer and DAMA/HAMA reasons decide the frame's colour and whether a reason
 * is required.
 */
#include "discharge/DischargePanel.h"
#include "discharge/DischargeData.h"
#include "discharge/DischargeTime.h"
#include "foundation/search/Searcher.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// OLE colours store red in the low byte, so 0x000000FF is red; ui::toQColor converts them in
// showReasonFrame.
constexpr ui::OleColor kAsked = 0x000000FF;    // red: the save will require the reason
constexpr ui::OleColor kOptional = 0x00C00000; // dark blue
// Heights are in twips and are turned into pixels for the memo at the moment each disposition
// sizes it.
constexpr int kHamaReasonHeight = 1485, kTransferReasonHeight = 825; // twips

using ui::kNotification;

// Object names take the form group_index with a 0-based index, e.g. "optResults_0".
QRadioButton *option(QWidget *parent, const char *group, int index, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(index));
    return o;
}

// The code of the chosen option: its index plus one; "" when none is chosen.
QString checkedCode(const auto &options)
{
    // For example, if optDisposition[1] (Transferred) is checked, the result is "2", the code
    // DischargeData treats as a transfer.
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return QString::number(i + 1);
    return {};
}

} // namespace

DischargePanel::DischargePanel(Variant variant, QWidget *parent) : QWidget(parent), m_variant(variant)
{
    setObjectName(QStringLiteral("DischargePanel"));
    layOut();
    // toggled fires on the button losing the check as well, so only the button turning on runs its
    // handler, with its own index.
    for (int i = 0; i < int(optResults.size()); ++i)
        connect(optResults[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optResults_Click(i);
        });
    for (int i = 0; i < int(optDisposition.size()); ++i)
        connect(optDisposition[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDisposition_Click(i);
        });
    // The "..." buttons reopen the frame without reloading or clearing its text, recolouring it
    // from the current setting.
    connect(pctHama, &QToolButton::clicked, this, [this] { showReasonFrame(gParameters().AskForHAMADetails(), true); });
    connect(pctTransferred, &QToolButton::clicked, this, [this] { showReasonFrame(gParameters().AskForReasonTransfer(), true); });
    // OK only hides the frame; the typed reason and hospital stay for the save.
    connect(cmdCloseHama, &QPushButton::clicked, frReason, &QWidget::hide);
    connect(cmdSearchHosp, &QPushButton::clicked, this, &DischargePanel::cmdSearchHosp_Click);
    // Runs after layOut, since it touches the widgets built there.
    clearEntries();
}

DischargePanel::~DischargePanel() = default;

void DischargePanel::layOut()
{
    auto *results = new QGroupBox(QStringLiteral("Result"), this);
    results->setObjectName(QStringLiteral("fraResults"));
    auto *resultsLayout = new QVBoxLayout(results);
    auto *resultGroup = new QButtonGroup(this);
    const QString resultNames[] = {QStringLiteral("Recovered"), QStringLiteral("Improved"), QStringLiteral("Unimproved"),
                                   QStringLiteral("Died"), QStringLiteral("Diagnosis Only")};
    // The array order sets the codes, so index i saves code i+1. The named indexes used below
    // (Died, Transferred, Autopsied, DamaHama and so on) must keep pointing at the matching
    // captions.
    for (int i = 0; i < 5; ++i) {
        optResults[size_t(i)] = option(results, "optResults", i, resultNames[i]);
        resultGroup->addButton(optResults[size_t(i)]);
        resultsLayout->addWidget(optResults[size_t(i)]);
    }

    auto *dispositions = new QGroupBox(QStringLiteral("Disposition"), this);
    dispositions->setObjectName(QStringLiteral("fraDisposition"));
    auto *dispositionLayout = new QGridLayout(dispositions);
    auto *dispositionGroup = new QButtonGroup(this);
    const QString dispositionNames[] = {QStringLiteral("Discharged"), QStringLiteral("Transferred"), QStringLiteral("Absconded"),
                                        QStringLiteral("Autopsied"), QStringLiteral("DAMA/HAMA"), QStringLiteral("HPR")};
    for (int i = 0; i < 6; ++i) {
        optDisposition[size_t(i)] = option(dispositions, "optDisposition", i, dispositionNames[i]);
        dispositionGroup->addButton(optDisposition[size_t(i)]);
        dispositionLayout->addWidget(optDisposition[size_t(i)], i, 0);
    }
    pctTransferred = new QToolButton(dispositions);
    pctTransferred->setObjectName(QStringLiteral("pctTransferred"));
    pctTransferred->setText(QStringLiteral("..."));
    pctTransferred->setToolTip(QStringLiteral("Reason for Transfer"));
    // Each "..." button sits on the grid row of its own disposition, in the second column.
    dispositionLayout->addWidget(pctTransferred, Transferred, 1);
    pctHama = new QToolButton(dispositions);
    pctHama->setObjectName(QStringLiteral("pctHama"));
    pctHama->setText(QStringLiteral("..."));
    pctHama->setToolTip(QStringLiteral("Reason for DAMA/HAMA"));
    dispositionLayout->addWidget(pctHama, DamaHama, 1);

    frReason = new QGroupBox(QStringLiteral("Reason for"), this);
    frReason->setObjectName(QStringLiteral("frReason"));
    auto *reasonLayout = new QGridLayout(frReason);
    txtReason = ui::memo(frReason, "txtReason", 1000);
    Label3 = ui::label(QStringLiteral("Descriptive reason:"), txtReason);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtTransferTo = ui::textBox(frReason, "txtTransferTo", 255);
    lblTransferTo = ui::label(QStringLiteral("Transferred to:"), txtTransferTo);
    lblTransferTo->setObjectName(QStringLiteral("lblTransferTo"));
    cmdSearchHosp = ui::button(frReason, "cmdSearchHosp", QStringLiteral("..."));
    cmdSearchHosp->setToolTip(QStringLiteral("Search hospital"));
    cmdCloseHama = ui::button(frReason, "cmdCloseHama", QStringLiteral("OK"));
    reasonLayout->addWidget(Label3, 0, 0, 1, 3);
    reasonLayout->addWidget(txtReason, 1, 0, 1, 3);
    reasonLayout->addWidget(lblTransferTo, 2, 0);
    reasonLayout->addWidget(txtTransferTo, 2, 1);
    reasonLayout->addWidget(cmdSearchHosp, 2, 2);
    reasonLayout->addWidget(cmdCloseHama, 3, 2);
    reasonLayout->setRowStretch(4, 1); // the caption stays by its box when the frame is tall

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *dates = new QGridLayout(Frame2);
    txtADMDate = ui::readOnlyBox(this, "txtADMDate");
    txtADMTime = ui::readOnlyBox(this, "txtADMTime");
    for (int i = 0; i < 2; ++i) {
        auto *d = new QDateTimeEdit(this);
        d->setObjectName(QStringLiteral("dtpDCR_%1").arg(i));
        // Only dtpDCR[0], the full date-time with a calendar, feeds dischargeDate(). dtpDCR[1]
        // shows the time alone.
        d->setDisplayFormat(i == 0 ? QStringLiteral("MM/dd/yyyy hh:mm:ss AP") : QStringLiteral("hh:mm:ss AP"));
        d->setCalendarPopup(i == 0);
        dtpDCR[size_t(i)] = d;
    }
    const QString captions[] = {QStringLiteral("Admission Date"), QStringLiteral("Admission Time"),
                                QStringLiteral("Discharge Date"), QStringLiteral("Discharge Time")};
    QWidget *buddies[] = {txtADMDate, txtADMTime, dtpDCR[0], dtpDCR[1]};
    for (int i = 0; i < 4; ++i) {
        // The four captions are buddied to their fields and named with suffixes 10 to 13.
        txtLastName[size_t(i)] = ui::label(captions[i], buddies[i]);
        txtLastName[size_t(i)]->setObjectName(QStringLiteral("txtLastName_%1").arg(10 + i));
        dates->addWidget(txtLastName[size_t(i)], i, 0);
        dates->addWidget(buddies[i], i, 1);
    }

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(results, 0, 0);
    grid->addWidget(dispositions, 0, 1);
    grid->addWidget(Frame2, 1, 0, 1, 2);
    // The reason frame spans both rows in the third column, which takes all spare width.
    grid->addWidget(frReason, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
}

void DischargePanel::clearEntries()
{
    // Unchecking goes through setChecked so the exclusive groups can end with nothing chosen.
    for (auto *o : optResults)
        setChecked(o, false);
    for (auto *o : optDisposition)
        setChecked(o, false);
    txtReason->clear();
    txtTransferTo->clear();
    pctHama->hide();
    pctTransferred->hide();
    frReason->hide();
}

void DischargePanel::setDates(const QDateTime &admitted, const QDateTime &now)
{
    txtADMDate->setText(ui::formatDate(admitted, QStringLiteral("MM/DD/YYYY")));
    txtADMTime->setText(ui::formatDate(admitted, QStringLiteral("hh:mm:ss AM/PM")));
    // The range admitted..now is set before the value, so setting the value to now stays inside
    // the range and the picker cannot move past either end.
    dtpDCR[1]->setDateTime(wholeSeconds(now));
    dtpDCR[0]->setDateTimeRange(wholeSeconds(admitted), wholeSeconds(now));
    dtpDCR[0]->setDateTime(wholeSeconds(now));
}

// An exclusive group cannot lose its choice by setChecked(false) alone.
void DischargePanel::setChecked(QRadioButton *o, bool on)
{
    // When the state is already right, it returns early and no toggled signal fires.
    if (o->isChecked() == on)
        return;
    QButtonGroup *g = o->group();
    const bool exclusive = g && g->exclusive();
    // Exclusivity is lifted only around an uncheck and restored right after, because an exclusive
    // group keeps its one checked button otherwise.
    if (!on && exclusive)
        g->setExclusive(false);
    o->setChecked(on);
    if (!on && exclusive)
        g->setExclusive(true);
}

QString DischargePanel::resultCode() const
{
    return checkedCode(optResults);
}

QString DischargePanel::dispositionCode() const
{
    return checkedCode(optDisposition);
}

QDateTime DischargePanel::dischargeDate() const
{
    return wholeSeconds(dtpDCR[0]->dateTime());
}

void DischargePanel::optResults_Click(int index)
{
    // setChecked below can toggle another result on and re-enter this handler; m_linking stops
    // that recursion.
    if (m_linking)
        return;
    m_linking = true;
    // In Chart, Died always mirrors Autopsied. Clicking Died without Autopsied unchecks it again,
    // and clicking another result while Autopsied is set puts Died back. The other variant only
    // clears Autopsied when a result other than Died is chosen.
    if (m_variant == Variant::Chart)
        setChecked(optResults[Died], optDisposition[Autopsied]->isChecked());
    else if (index != Died)
        setChecked(optDisposition[Autopsied], false);
    m_linking = false;
}

void DischargePanel::optDisposition_Click(int index)
{
    // When takeFilling() is true, the fields are not cleared first and the frame is coloured but
    // not popped up, since popUp is !filling.
    const bool filling = takeFilling();
    if (!filling) {
        txtReason->clear();
        txtTransferTo->clear();
    }
    // Dispositions that rule out death clear Died. Autopsied checks it directly, as checking in an
    // exclusive group needs no workaround.
    if (index == Transferred || index == Absconded || index == DamaHama || index == Hpr)
        setChecked(optResults[Died], false);
    else if (index == Autopsied)
        optResults[Died]->setChecked(true);
    if (index == DamaHama) {
        // The stored reason for m_idNum replaces the text; a failed read throws DbError out of the
        // handler.
        txtReason->setPlainText(GetHAMAReason(m_idNum));
        pctTransferred->hide();
        pctHama->show();
        frReason->setTitle(QStringLiteral("Reason for DAMA/HAMA"));
        for (QWidget *w : {static_cast<QWidget *>(txtTransferTo), static_cast<QWidget *>(lblTransferTo),
                           static_cast<QWidget *>(cmdSearchHosp)})
            w->hide();
        // The DAMA/HAMA memo is taller because the hospital row is hidden; the transfer memo is
        // shorter to leave room for it.
        txtReason->setFixedHeight(ui::twipsToPixelsY(kHamaReasonHeight, txtReason));
        showReasonFrame(gParameters().AskForHAMADetails(), !filling);
    } else if (index == Transferred) {
        txtReason->setPlainText(GetTransferReason(m_idNum));
        txtTransferTo->setText(GetTransferredTo(m_idNum));
        pctHama->hide();
        pctTransferred->show();
        frReason->setTitle(QStringLiteral("Reason for Transfer"));
        for (QWidget *w : {static_cast<QWidget *>(txtTransferTo), static_cast<QWidget *>(lblTransferTo),
                           static_cast<QWidget *>(cmdSearchHosp)})
            w->show();
        txtReason->setFixedHeight(ui::twipsToPixelsY(kTransferReasonHeight, txtReason));
        showReasonFrame(gParameters().AskForReasonTransfer(), !filling);
    } else {
        pctHama->hide();
        pctTransferred->hide();
        frReason->hide();
    }
}

void DischargePanel::showReasonFrame(bool askedBySetting, bool popUp)
{
    QPalette p = frReason->palette();
    // The frame's title text is red when the setting requires the reason and dark blue otherwise.
    p.setColor(QPalette::WindowText, ui::toQColor(askedBySetting ? kAsked : kOptional));
    frReason->setPalette(p);
    if (popUp)
        frReason->show();
}

void DischargePanel::colourReasonFrame(const QString &disposition, bool popUp)
{
    // Only "2" and "5" act; any other code leaves the frame's title, colour and visibility as they
    // were.
    if (disposition == QLatin1String("2")) {
        frReason->setTitle(QStringLiteral("Reason for Transfer"));
        showReasonFrame(gParameters().AskForReasonTransfer(), popUp);
    } else if (disposition == QLatin1String("5")) {
        frReason->setTitle(QStringLiteral("Reason for DAMA/HAMA"));
        showReasonFrame(gParameters().AskForHAMADetails(), popUp);
    }
}

void DischargePanel::cmdSearchHosp_Click()
{
    // The searcher is created on first use and kept for later searches.
    if (!m_searcher)
        m_searcher = std::make_unique<clssearcher>();
    m_searcher->setHospNum(m_hospNum);
    // The typed text seeds the search, and it is replaced only when the search returns true.
    if (m_searcher->SearchHospital(txtTransferTo->text()))
        txtTransferTo->setText(m_searcher->Description());
}

bool DischargePanel::IsValidDischargeDate(const QDateTime &d, const QDateTime &admitted, const QDateTime &serverNow)
{
    const QDateTime at = wholeSeconds(d);
    // The bounds are inclusive, so a discharge at exactly the admission time or the server's now
    // passes; validity is tested on `d` itself.
    return d.isValid() && wholeSeconds(admitted) <= at && at <= wholeSeconds(serverNow);
}

bool DischargePanel::IsReasonGiven(const QString &label)
{
    const QString t = txtReason->toPlainText().trimmed();
    // At least 8 characters after trimming count as given. For example, "refused" (7 characters)
    // gets the "too short" message and the frame reopens.
    if (t.size() >= 8)
        return true;
    ui::MsgBox(t.isEmpty() ? QStringLiteral("Please provide ") + label + u'.' : QStringLiteral("Length of ") + label + QStringLiteral(" too short."),
               ui::Buttons::OK, ui::Icon::Information, kNotification);
    frReason->show();
    return false;
}

bool DischargePanel::oneDayRuleApplies() const
{
    // Any outcome other than Died, Transferred, Absconded or DAMA/HAMA, such as Discharged or HPR
    // with Recovered, leaves the one-day rule in force.
    return !optResults[Died]->isChecked() && !optDisposition[Transferred]->isChecked() &&
           !optDisposition[Absconded]->isChecked() && !optDisposition[DamaHama]->isChecked();
}

bool DischargePanel::checkCodes()
{
    // The result is checked before the disposition, and only the first one missing is reported.
    if (resultCode().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose discharge result for the patient."), ui::Buttons::OK, ui::Icon::Information, kNotification);
        return false;
    }
    if (dispositionCode().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose discharge disposition for the patient."), ui::Buttons::OK, ui::Icon::Information,
                   kNotification);
        return false;
    }
    return true;
}

bool DischargePanel::checkReasons(const QString &disposition)
{
    // Transfer details are demanded only when the setting asks. The reason is checked first, then
    // the hospital, which reports with a Critical icon.
    if (disposition == QLatin1String("2") && gParameters().AskForReasonTransfer()) {
        if (!IsReasonGiven(QStringLiteral("reason for transfer")))
            return false;
        if (txtTransferTo->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please provide where patient was transferred to."), ui::Buttons::OK, ui::Icon::Critical,
                       kNotification);
            frReason->show();
            return false;
        }
    }
    // The DAMA/HAMA reason is required only under its own setting; every other disposition passes.
    if (disposition == QLatin1String("5") && gParameters().AskForHAMADetails())
        return IsReasonGiven(QStringLiteral("reason for DAMA/HAMA"));
    return true;
}
