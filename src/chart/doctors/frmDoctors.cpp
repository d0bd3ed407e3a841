/*
 * The "Patient's Doctors" dialog has seventeen rows, one per doctor slot, each with a code box, a
 * search button, a name label and a date label. exec lays the rows out by client rules, clears
 * them and loads the stored doctors. It uses LoadAttendingDoctors together with the patient
 * search's admission record. m_rowSlot maps each row to the slot it edits, and m_loaded keeps the
 * codes as read. Typed codes are checked against the master file when focus leaves by tab or
 * click, and again at save. Save builds the read and new code arrays, refuses changes the short
 * form cannot carry, asks for sign-in and calls SavePatientDoctors. ShowPatientDoctors opens the
 * shared instance for one admission.
 */
#include "chart/doctors/frmDoctors.h"
#include "foundation/state/ClientRules.h"
#include "platform/db/DbError.h"
#include "components/search/CodeSearch.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Top to bottom: rows 0 to 4, 7 to 16, then 5 and 6.
constexpr std::array<int, frmDoctors::kRows> kShownOrder = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 5, 6};
// Colour of the first row's caption, code and name when referrals are off.
constexpr ui::OleColor kDarkRed = 0x0000C0;
using ui::kBlue;

// Rows 0 to 4 are Attending Dr.1 to Dr.5, and rows 7 to 16 subtract one. For example, row 7 is
// "Attending Dr.6" and row 16 is "Attending Dr.15".
QString designCaption(int row)
{
    if (row == 5) return QStringLiteral("Admitting Dr.");
    if (row == 6) return QStringLiteral("Referring Dr.");
    return QStringLiteral("Attending Dr.%1").arg(row <= 4 ? row + 1 : row - 1);
}

// The log column of a row's date: DR2 to DR5 for rows 1 to 4, DR6 to DR15 for rows 7 to 16,
// DR16 and DR17 for the admitting and referring rows.
int dateColumnOfRow(int row) { return row <= 4 ? row + 1 : row <= 6 ? row + 11 : row - 1; }

// A blank code shows no name, even if the record carries one.
QString nameOf(const components::DoctorRef &d) { return d.Code.trimmed().isEmpty() ? QString() : d.CompleteName; }

} // namespace

frmDoctors::frmDoctors()
{
    setObjectName(QStringLiteral("frmDoctors"));
    setWindowTitle(QStringLiteral("Patient's Doctors"));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient_0"));
    fraDoctors = new QGroupBox(QStringLiteral("Doctors"), this);
    fraDoctors->setObjectName(QStringLiteral("fraDoctors"));
    for (int r = 0; r < kRows; ++r) {
        const QString n = QString::number(r);
        lblDoctors[r] = new QLabel(designCaption(r), fraDoctors);
        lblDoctors[r]->setObjectName(QStringLiteral("lblDoctors_") + n);
        QFont small = lblDoctors[r]->font(); // "Attending Dr.15" fits the designed column
        small.setPointSizeF(small.pointSizeF() * 0.85);
        lblDoctors[r]->setFont(small);
        txtDoctor[r] = new QLineEdit(fraDoctors);
        txtDoctor[r]->setObjectName(QStringLiteral("txtDoctor_") + n);
        // Typed codes longer than 20 characters are cut off.
        txtDoctor[r]->setMaxLength(20);
        cmdDoc[r] = new QPushButton(QStringLiteral("..."), fraDoctors);
        cmdDoc[r]->setObjectName(QStringLiteral("cmdDoc_") + n);
        cmdDoc[r]->setToolTip(QStringLiteral("Search doctor"));
        cmdDoc[r]->setAutoDefault(false);
        lblDoctorName[r] = new QLabel(fraDoctors);
        lblDoctorName[r]->setObjectName(QStringLiteral("lblDoctorName_") + n);
        lblDoctorName[r]->setFrameShape(QFrame::Panel);
        lblDoctorName[r]->setFrameShadow(QFrame::Sunken);
        lblDateEncoded[r] = new QLabel(fraDoctors);
        lblDateEncoded[r]->setObjectName(QStringLiteral("lblDateEncoded_") + n);
        txtDoctor[r]->installEventFilter(this);

        // Any edit clears the name, so a name on screen always belongs to a code that was loaded
        // or looked up.
        connect(txtDoctor[r], &QLineEdit::textChanged, this, [this, r] { lblDoctorName[r]->clear(); });
        connect(cmdDoc[r], &QPushButton::clicked, this, [this, r] { lookUp(r, txtDoctor[r]->text()); });
        ui::Keys::of(txtDoctor[r]).onKeyDown([this, r](int &key, int) {
            if (key == ui::KeyCode::Return) {
                key = 0;
                // Return looks up the trimmed text; the key is zeroed so it goes no further.
                lookUp(r, txtDoctor[r]->text().trimmed());
            } else if (txtDoctor[r]->text().trimmed().isEmpty()) {
                lblDoctorName[r]->clear();
            }
        });
    }
    txtDoctor[0]->setReadOnly(true); // Dr.1 changes only through a look-up
    const char *captions[] = {"&Save", "&Close", "SMS &Logs"};
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = ui::button(this, "", QLatin1String(captions[i]));
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
    }
    // The SMS logs button is made but never shown here.
    cmdOption[2]->hide();
    // Escape and Close both reject the dialog without saving.
    setCancelButton(cmdOption[1]);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmDoctors::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
}

QString frmDoctors::caption(int row) const { return lblDoctors[size_t(row)]->text(); }

void frmDoctors::layOut()
{
    // Every size is in twips, converted per axis for this window. Dates widen the form from 6300
    // to 8250 twips and move Save and Close right by 2040. Referrals shorten the form by 390 twips
    // and move the buttons up to 6660.
    const ClientRules rules = clientRules();
    const bool referrals = rules.doctorsAsReferrals, referring = rules.doctorsWithReferringRows, dates = rules.doctorsShowDates;
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    const int formWidth = dates ? 8250 : 6300, frameWidth = dates ? 8115 : 6135;
    const int saveLeft = dates ? 4890 : 2850, closeLeft = dates ? 6570 : 4530;
    int formHeight = 8055, frameHeight = 6615, buttonsTop = 7140;
    if (referrals) {
        formHeight -= 390;
        frameHeight = 6075;
        buttonsTop = 6660;
    }
    setFixedSize(x(formWidth), y(formHeight));
    lblPatient->setGeometry(x(60), y(60), x(formWidth - 120), y(300));
    fraDoctors->setGeometry(x(60), y(420), x(frameWidth), y(frameHeight));
    for (int i = 0; i < 3; ++i)
        cmdOption[i]->setGeometry(x(i == 0 ? saveLeft : i == 1 ? closeLeft : 60), y(buttonsTop), x(1575), y(435));

    // Rows stack 360 twips apart in kShownOrder, so the last shown row (row 6) starts at 300 + 16
    // × 360 = 6060.
    int top = 300;
    for (int row : kShownOrder) {
        const int h = y(315);
        lblDoctors[row]->setGeometry(x(90), y(top), x(1335), h);
        txtDoctor[row]->setGeometry(x(1440), y(top), x(705), h);
        cmdDoc[row]->setGeometry(x(2160), y(top), x(375), h);
        lblDoctorName[row]->setGeometry(x(2550), y(top), x(3495), h);
        lblDateEncoded[row]->setGeometry(x(6120), y(top), x(1455), h);
        lblDateEncoded[row]->setVisible(dates);
        // Captions are reset to the design text on every layout, so captions from an earlier
        // opening's rules never stay.
        lblDoctors[row]->setText(designCaption(row));
        top += 360;
    }
    if (referrals) {
        lblDoctors[0]->setText(QStringLiteral("Attending Dr."));
        for (int r = 1; r <= 4; ++r)
            lblDoctors[r]->setText(QStringLiteral("Referral %1").arg(r));
        for (int r = 7; r <= 16; ++r)
            lblDoctors[r]->setText(QStringLiteral("Referral %1").arg(r - 2));
    }
    // Applied after the referral captions, so rows 12 to 16 read "Referring Dr1" to "Referring
    // Dr5" when both rules are on.
    if (referring)
        for (int r = 12; r <= 16; ++r)
            lblDoctors[r]->setText(QStringLiteral("Referring Dr%1").arg(r - 11));
    // The referring row is hidden whenever dates are shown.
    for (QWidget *w : {static_cast<QWidget *>(lblDoctors[6]), static_cast<QWidget *>(txtDoctor[6]), static_cast<QWidget *>(cmdDoc[6]),
                       static_cast<QWidget *>(lblDoctorName[6]), static_cast<QWidget *>(lblDateEncoded[6])})
        w->setVisible(!dates);
    // Blue with referrals, dark red otherwise, for caption, code and name alike.
    const QColor first = ui::toQColor(referrals ? kBlue : kDarkRed);
    for (QWidget *w : {static_cast<QWidget *>(lblDoctors[0]), static_cast<QWidget *>(txtDoctor[0]),
                       static_cast<QWidget *>(lblDoctorName[0])}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, first);
        p.setColor(QPalette::Text, first);
        w->setPalette(p);
    }
}

int frmDoctors::exec()
{
    layOut();
    // Every box is cleared before loading, so nothing from the previous admission survives a
    // failed load.
    for (int r = 0; r < kRows; ++r) {
        m_settingCode = true;
        txtDoctor[r]->clear();
        m_settingCode = false;
        lblDoctorName[r]->clear();
        lblDateEncoded[r]->clear();
    }
    lblPatient->setText(QStringLiteral(" Patient : ") + m_pName);
    loadRows();
    if (clientRules().doctorsShowDates)
        loadDates();
    const int result = ui::Dialog::exec();
    // SMS mode lasts one opening only.
    m_smsMode = false;
    return result;
}

void frmDoctors::loadRows()
{
    // Emptied first, so a load that throws leaves no codes from an earlier admission for save to
    // send.
    m_loaded = {};
    for (int r = 0; r < kRows; ++r)
        m_rowSlot[size_t(r)] = r;
    // Save stays off unless the load below completes with every slot loaded.
    cmdOption[0]->setEnabled(false);
    auto show = [this](int row, const StoredDoctor &d) {
        m_settingCode = true;
        // The code is set first: its textChanged clears the name label, so the name must be
        // written after it.
        txtDoctor[row]->setText(d.code);
        m_settingCode = false;
        lblDoctorName[row]->setText(d.code.isEmpty() ? QString() : d.name);
    };
    try {
        bool viaProcedure = true;
        DoctorSlots stored = LoadAttendingDoctors(m_idNum, &viaProcedure);
        components::AdmissionRecord &adm = gPatientSearch->Admission;
        // The same admission is refreshed in place. Any other admission is validated into the
        // patient search, and an unknown one throws, which is caught below with Save left off.
        if (adm.IDNumber.trimmed() == m_idNum.trimmed())
            adm.Refresh();
        else if (!gPatientSearch->ValidateAdmission(m_idNum))
            throw std::runtime_error(QStringLiteral("There is no admission %1.").arg(m_idNum.trimmed()).toStdString());
        // Save passes this admission to the gate.
        m_admission = AdmissionOf(adm);
        const std::pair<int, const components::DoctorRef *> fromAdmission[] = {
            {0, &adm.AttendingDoctor1}, {1, &adm.AttendingDoctor2}, {5, &adm.AdmittingDoctor}, {6, &adm.ReferringDoctor}};
        // Slots 0, 1, 5 and 6 always come from the admission record and count as loaded.
        for (const auto &[slot, ref] : fromAdmission)
            stored[size_t(slot)] = {ref->Code.trimmed(), nameOf(*ref), true};
        // Without the 3rd and 4th attending fields the admission row's Dr.5 to Dr.7 stand in
        // rows 2 to 4, and Dr.3 and Dr.4 are kept as they are.
        if (!viaProcedure && !gParameters().Has3rd4thDxFields()) {
            // Rows 2 to 4 edit slots 4, 7 and 8, and rows 7 to 14 edit slots 9 to 16. Rows 15 and
            // 16 edit nothing, and slots 2 and 3 appear in no row, so save sends them back
            // unchanged.
            m_rowSlot[2] = 4;
            m_rowSlot[3] = 7;
            m_rowSlot[4] = 8;
            for (int r = 7; r <= 14; ++r)
                m_rowSlot[size_t(r)] = r + 2;
            m_rowSlot[15] = m_rowSlot[16] = -1;
        }
        m_loaded = stored;
        for (int r = 0; r < kRows; ++r) {
            const int s = m_rowSlot[size_t(r)];
            // A row is editable only when it has a slot and that slot was loaded; slotless rows
            // stay disabled and blank.
            txtDoctor[r]->setEnabled(s >= 0 && stored[size_t(s)].loaded);
            cmdDoc[r]->setEnabled(txtDoctor[r]->isEnabled());
            if (s >= 0)
                show(r, stored[size_t(s)]);
        }
        // For example, an admission the procedure does not know leaves every attending slot
        // unloaded, so Save stays off.
        cmdOption[0]->setEnabled(std::all_of(stored.begin(), stored.end(), [](const StoredDoctor &d) { return d.loaded; }));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmDoctors::loadDates()
{
    // Row 0 shows this caption in place of a date.
    lblDateEncoded[0]->setText(QStringLiteral("DATE REFERRED"));
    try {
        std::array<QDate, 18> dates;
        // Without a log row every date stays invalid and each label below stays blank.
        ReadDoctorDates(m_idNum, dates);
        for (int r = 1; r < kRows; ++r) {
            // Row 1 reads DR2, row 5 reads DR16, row 6 reads DR17, row 7 reads DR6 and row 16
            // reads DR15.
            const QDate d = dates[size_t(dateColumnOfRow(r))];
            lblDateEncoded[r]->setText(d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmDoctors::lookUp(int row, const QString &text)
{
    components::clsCodeSearch *search = CodeSearch();
    try {
        if (!search)
            throw std::runtime_error("The code search is not available.");
        // A false return means nothing was chosen, and the box keeps its text.
        if (!search->SearchListing(text, 1))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    const components::DoctorEntry &d = search->DoctorRecord;
    // Setting the code clears the name through textChanged, so the name from the search record is
    // written after it.
    txtDoctor[row]->setText(d.ResultCode);
    lblDoctorName[row]->setText(d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed() + u' ' + d.MiddleName.trimmed());
}

bool frmDoctors::checkTypedCode(int row)
{
    const int slot = m_rowSlot[size_t(row)];
    const QString code = txtDoctor[row]->text().trimmed();
    // Blank codes, slotless rows and codes equal to the loaded one pass without a query. For
    // example, a loaded "abc" and a typed "ABC" pass.
    if (code.isEmpty() || slot < 0 || code.compare(m_loaded[size_t(slot)].code, Qt::CaseInsensitive) == 0)
        return true;
    try {
        if (IsDoctorCode(code))
            return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // A failing query counts as a failed check, so focus or save stays on the row.
        return false;
    }
    ui::MsgBox(QStringLiteral("Doctor code does not exist.") + QStringLiteral("\r\n") + caption(row) + QStringLiteral(": ") + code,
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Notification"));
    return false;
}

bool frmDoctors::eventFilter(QObject *o, QEvent *e)
{
    // Only while the dialog is visible, and only when focus leaves by tab, backtab or mouse. Other
    // reasons, such as the window losing activation, run no check.
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // row equals kRows when the object is not one of the code boxes.
        const int row = int(std::find(txtDoctor.begin(), txtDoctor.end(), o) - txtDoctor.begin());
        if (row < kRows && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            && !checkTypedCode(row))
            QMetaObject::invokeMethod(txtDoctor[row], [box = txtDoctor[row]] { box->setFocus(); }, Qt::QueuedConnection);
    }
    return ui::Dialog::eventFilter(o, e);
}

void frmDoctors::save()
{
    // Check first: every typed code exists, and every change can be stored.
    for (int r = 0; r < kRows; ++r)
        if (!checkTypedCode(r)) {
            // Stops at the first bad row, so the remaining rows are left unchecked until the next
            // save.
            txtDoctor[r]->setFocus();
            return;
        }
    std::array<QString, kDoctorSlots> read, codes;
    for (int s = 0; s < kDoctorSlots; ++s)
        read[size_t(s)] = codes[size_t(s)] = m_loaded[size_t(s)].code;
    for (int r = 0; r < kRows; ++r)
        if (const int s = m_rowSlot[size_t(r)]; s >= 0)
            codes[size_t(s)] = txtDoctor[r]->text().trimmed();
    const bool longForm = DoctorUpdateTakesLongForm();
    // The short form drops slots 10 to 16, so any change there would be lost. Save refuses and
    // lists each such row, for example "Attending Dr.12: (removed)".
    if (!longForm) {
        QStringList unsaved;
        for (int r = 0; r < kRows; ++r) {
            const int s = m_rowSlot[size_t(r)];
            if (s >= kFirstLongFormSlot && codes[size_t(s)].compare(m_loaded[size_t(s)].code, Qt::CaseInsensitive) != 0)
                unsaved << caption(r) + QStringLiteral(": ") + (codes[size_t(s)].isEmpty() ? QStringLiteral("(removed)") : codes[size_t(s)]);
        }
        if (!unsaved.isEmpty()) {
            ui::MsgBox(QStringLiteral("This database keeps only the first eight attending doctors; these changes cannot be saved:\r\n") +
                           unsaved.join(QStringLiteral("\r\n")),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Notification"));
            return;
        }
    }
    // Sign-in comes after every check, so a refused save never asks for it.
    if (!ValidateUser(0))
        return; // nothing written; the entries stay
    // Every row's trimmed text in row order, joined by commas and followed by " - DOCTORS".
    // Seventeen entries give sixteen commas, blank rows included.
    QStringList remark;
    for (int r = 0; r < kRows; ++r)
        remark << txtDoctor[r]->text().trimmed();
    try {
        SavePatientDoctors(m_admission, read, codes, longForm, remark.join(u',') + QStringLiteral(" - DOCTORS"), gValidatedUserId, gStationCode);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // changed elsewhere, told: her entries stay and her next save goes over what is stored now
        if (const auto *refused = dynamic_cast<const db::DbError *>(&e); refused && refused->number() == db::DbError::Refused) {
            try {
                m_loaded = LoadAttendingDoctors(m_admission.idNum);
            } catch (const std::exception &again) {
                ShowErrorNotice(again);
            }
        }
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully updated patient's doctors."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    try {
        // The patient search's record now holds the new doctors. A failing refresh is shown, but
        // the dialog still closes as accepted because the save is committed.
        gPatientSearch->Admission.Refresh();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    accept();
}

// Uses the one shared dialog and returns true only when save reached accept.
bool ShowPatientDoctors(const QString &idNum, const QString &patientName)
{
    frmDoctors &d = frmDoctors::instance();
    d.setIdNum(idNum);
    d.setPName(patientName);
    d.setSMSMode(false);
    return d.exec() == QDialog::Accepted;
}
