/*
 * Builds and runs the newborn entry dialog, which collects a baby's admission request and saves it
 * through SaveNewBornRequest. The constructor builds the controls, lays them out, sets the birth
 * pickers from the server clock and, when the birth clock setting is on, refreshes them every
 * second. Lookup handlers fill the mother, the doctors, the admission type, the account and the
 * room as the nurse presses Enter or a button. save runs an ordered list of checks, reads the
 * weight, asks for user validation, writes the request and reports duplicates. ShowNewBornEntry
 * prefills the mother, opens the shared instance modally and deletes it afterward.
 */
#include "shell/newborn/frmNewBornEntry.h"
#include "foundation/state/ClientRules.h"
#include "components/search/CodeSearch.h"
#include "components/search/PatientSearch.h"
#include "foundation/checks/MeasureBoxes.h"
#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/ServerClock.h"
#include "foundation/TextHelpers.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/search/SearchData.h"
#include "foundation/search/Searcher.h"
#include "foundation/search/frmSearcher.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Widgets.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmSearchCurrentPatients.h"

#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Caption colour of required entries; colour() switches a label between this and black.
const QColor kRequired(0x00, 0x00, 0xC0); // dark blue
// Plan letters indexed like optHospPlan. pickMother maps a mother's stored plan back to a button,
// and save maps the checked button to its letter, so this order must match the four buttons.
const char *const kPlanLetters[] = {"P", "C", "I", "O"};
using ui::kNotification;
const QString kNotificationDot = QStringLiteral("Notification.");

void upperCased(QWidget *box)
{
    // Changes the key's code from a–z to A–Z as it is pressed, so typed letters arrive
    // upper-cased.
    ui::Keys::of(box).onKeyPress([](int &ascii) {
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
    });
}


void colour(QLabel *l, bool required)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, required ? kRequired : QColor(Qt::black));
    l->setPalette(p);
}

// The number of a weight box, rounded to two decimals half to even; a text that is no
// number is an error.
double weightOf(const QString &text)
{
    bool ok = false;
    // QLocale::c() takes only a dot as the decimal point, whatever the workstation's locale. For
    // example, 2.125 gives 212.5, which rounds to 212 and returns 2.12, while 2.375 gives 237.5,
    // then 238, then 2.38.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("\"%1\" is not a number.").arg(text).toStdString());
    return db::roundHalfEven(v * 100.0) / 100.0;
}

// Up to 15 significant digits with no trailing zeros, so 7.5 shows as "7.5".
QString plain(double v) { return QString::number(v, 'g', 15); }

bool blank(const QString &s) { return TrimBlanks(s).isEmpty(); }

// The "cm" beside a measurement box.
QWidget *unitOf(QLineEdit *box) { return box->window()->findChild<QLabel *>(QStringLiteral("lblUnit_") + box->objectName()); }

} // namespace

frmNewBornEntry::frmNewBornEntry()
{
    setObjectName(QStringLiteral("frmNewBornEntry"));
    setWindowTitle(QStringLiteral("New Born Entry"));
    // The controls must exist before layOut, and both must exist before the settings below show,
    // hide or recolour them.
    buildControls();
    layOut();

    // Opening: the server's clock, then whether it keeps running.
    try {
        GetServerDate();
    } catch (const std::exception &) {
        // the pickers keep the workstation's clock; the tick tries again
        gServerDate = QDateTime::currentDateTime();
    }
    // The pickers get the opening time before the timer starts, so a failed first tick still
    // leaves a usable date and time.
    dtpAdmDate->setDate(gServerDate.date());
    dtpAdmTime->setTime(gServerDate.time());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A one-second tick; setClockFromServer skips a tick while an earlier reading is still
    // unanswered.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmNewBornEntry::setClockFromServer);
    // With the clock off, the pickers keep the opening time and change only by hand.
    if (BirthClockRuns())
        Timer1->start();

    // The frames follow the same parameters that save checks and sends under, so a hidden room or
    // condition is never demanded.
    fraRoom->setVisible(gParameters().ReqRoomNewBornEntry());
    fraCondition->setVisible(gParameters().NICUNewBornCondition());
    // Labels of measurements the parameters require turn dark blue. save enforces the same three
    // settings.
    colour(lblHead, gParameters().ReqHeadCircum());
    colour(lblChest, gParameters().ReqChestCircum());
    colour(lblAbdomen, gParameters().ReqAbdCircum());
    if (clientRules().obstetricianIsPediaResident)
        lblObstetrician->setText(QStringLiteral("Pedia Resident"));
    // In kilograms the Height box serves as the length: it shows under the caption "Length" while
    // the Length box hides. save then reads the length from txtHeight and sends it as height.
    if (inKilograms()) {
        lblLbs->setText(QStringLiteral("Kg."));
        lblHeight->setText(QStringLiteral("Length"));
        for (QWidget *w : {static_cast<QWidget *>(lblHeight), static_cast<QWidget *>(txtHeight), unitOf(txtHeight)})
            w->show();
        for (QWidget *w : {static_cast<QWidget *>(lblLength), static_cast<QWidget *>(txtLength), unitOf(txtLength)})
            w->hide();
    }
    const QString weight = inKilograms() ? QStringLiteral("Please enter WEIGHT of new born in kilograms or in grams.")
                                   : QStringLiteral("Please enter WEIGHT of new born in grams or in pounds.");
    using rules::Measure;
    // txtLbs takes kilograms when the client measures in kilograms and pounds otherwise; txtGms is
    // always grams. Both weight boxes share one refusal text.
    const std::tuple<QLineEdit *, Measure, QString> measures[] = {
        {txtLbs, inKilograms() ? Measure::WeightKg : Measure::WeightPounds, weight},
        {txtGms, Measure::WeightGrams, weight},
        {txtLength, Measure::Length, QStringLiteral("Please enter LENGTH of new born in centimeters.")},
        {txtHeight, Measure::Length, QStringLiteral("Please enter LENGTH of new born in centimeters.")},
        {txtHeadCircumference, Measure::HeadCircumference, QStringLiteral("Please enter HEAD CIRCUMFERENCE of new born in centimeters.")},
        {txtChestCircum, Measure::ChestCircumference, QStringLiteral("Please enter CHEST CIRCUMFERENCE of new born in centimeters.")},
        {txtAbdomenCircum, Measure::AbdomenCircumference,
         QStringLiteral("Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters.")},
    };
    for (const auto &[box, measure, refusal] : measures)
        setMeasureBox(box, measure, refusal, kNotificationDot, ui::NumberKind::Decimal);
}

bool frmNewBornEntry::inKilograms() const { return clientRules().measuresInKilograms; }
// Grams per unit of txtLbs: 1000 per kilogram or 453.5924 per pound. convertWeight multiplies or
// divides by it.
double frmNewBornEntry::factor() const { return inKilograms() ? 1000.0 : 453.5924; }

void frmNewBornEntry::buildControls()
{
    // Name boxes default to 60 characters; ID boxes take 20 and measure boxes 10.
    auto box = [this](const char *name, int maxLength = 60) { return ui::textBox(this, name, maxLength); };
    txtMother = box("txtMother", 150);
    txtMotherIDnum = box("txtMotherIDnum", 20);
    txtMotherIDnum->hide(); // the mother's admission travels unseen
    cmdMother = ui::button(this, "cmdMother", QStringLiteral("..."));
    cmdMother->setToolTip(QStringLiteral("Search mother"));
    txtFather = box("txtFather", 150);
    txtAttnDrID = box("txtAttnDrID", 20);
    txtAttnDr = ui::readOnlyBox(this, "txtAttnDr");
    txtAdmDRID = box("txtAdmDRID", 20);
    txtAdmDR = ui::readOnlyBox(this, "txtAdmDR");
    // The name beside each code is disabled and filled only by a lookup. save tests these name
    // boxes to know that a lookup succeeded.
    txtAdmDR->setEnabled(false);
    txtLName = box("txtLName");
    txtFName = box("txtFName");
    txtMName = box("txtMName");
    optMale = new QRadioButton(QStringLiteral("Male"), this);
    optMale->setObjectName(QStringLiteral("optMale"));
    optFemale = new QRadioButton(QStringLiteral("Female"), this);
    optFemale->setObjectName(QStringLiteral("optFemale"));
    dtpAdmDate = ui::datePicker(this, "dtpAdmDate");
    dtpAdmDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpAdmTime = new QTimeEdit(this);
    dtpAdmTime->setObjectName(QStringLiteral("dtpAdmTime"));
    dtpAdmTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    txtLbs = box("txtLbs", 10);
    txtGms = box("txtGms", 10);
    cmdconvert = ui::button(this, "cmdconvert", QStringLiteral("Convert"));
    txtLength = box("txtLength", 10);
    txtHeight = box("txtHeight", 10);
    txtHeadCircumference = box("txtHeadCircumference", 10);
    txtChestCircum = box("txtChestCircum", 10);
    txtAbdomenCircum = box("txtAbdomenCircum", 10);
    for (QLineEdit *b : {txtLength, txtHeight, txtHeadCircumference, txtChestCircum, txtAbdomenCircum})
        b->setAlignment(Qt::AlignCenter);
    txtRemarks = ui::memo(this, "txtRemarks");
    fraCondition = new QGroupBox(QStringLiteral("Condition"), this);
    fraCondition->setObjectName(QStringLiteral("fraCondition"));
    optCondition[0] = new QRadioButton(QStringLiteral("Well"), fraCondition);
    optCondition[1] = new QRadioButton(QStringLiteral("Sick"), fraCondition);
    txtAdmissionType[0] = box("txtAdmissionType_0", 20);
    txtAdmissionType[1] = ui::readOnlyBox(this, "txtAdmissionType_1");
    txtAdmissionType[1]->setEnabled(false);
    cmdSearchAdmissionType = ui::button(this, "cmdSearchAdmissionType", QStringLiteral("..."));
    // The button order must match kPlanLetters, since both are read by the same index.
    const char *plans[] = {"Self-Pay", "Company", "Insurance/HMO", "Others"};
    for (int i = 0; i < 4; ++i) {
        optHospPlan[i] = new QRadioButton(QLatin1String(plans[i]), this);
        optHospPlan[i]->setObjectName(QStringLiteral("optHospPlan_%1").arg(i));
        // A click runs choosePlan, which clears the account; Self-Pay, index 0, also disables it.
        connect(optHospPlan[i], &QRadioButton::clicked, this, [this, i] { choosePlan(i); });
    }
    // The nurse cannot pick Others, yet pickMother can still check it when the mother's stored
    // plan is "O". save then treats it like any plan that needs an account.
    optHospPlan[3]->hide();
    optHospPlan[3]->setEnabled(false);
    txtAccount = box("txtAccount", 20);
    // Enabled by choosePlan for every plan but Self-Pay.
    txtAccount->setEnabled(false);
    lblAccount = new QLabel(this);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    fraRoom = new QGroupBox(QStringLiteral("Room Info"), this);
    fraRoom->setObjectName(QStringLiteral("fraRoom"));
    txtRoom[0] = ui::textBox(fraRoom, "txtRoom_0", 20);
    txtRoom[1] = ui::readOnlyBox(fraRoom, "txtRoom_1");
    txtRoom[1]->setEnabled(false);
    cmdSearch = ui::button(fraRoom, "cmdSearch", QStringLiteral("..."));
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));

    for (QWidget *w : {static_cast<QWidget *>(txtFather), static_cast<QWidget *>(txtAttnDrID), static_cast<QWidget *>(txtAdmDRID),
                       static_cast<QWidget *>(txtLName), static_cast<QWidget *>(txtFName), static_cast<QWidget *>(txtMName),
                       static_cast<QWidget *>(txtRemarks), static_cast<QWidget *>(txtRoom[0])})
        upperCased(w);
    txtLbs->setAlignment(Qt::AlignCenter);
    txtGms->setAlignment(Qt::AlignCenter);

    // Picking a sex overwrites the first name with "BABY BOY" or "BABY GIRL", even one already
    // typed.
    connect(optMale, &QRadioButton::clicked, this, [this] { txtFName->setText(QStringLiteral("BABY BOY")); });
    connect(optFemale, &QRadioButton::clicked, this, [this] { txtFName->setText(QStringLiteral("BABY GIRL")); });
    connect(cmdconvert, &QPushButton::clicked, this, &frmNewBornEntry::convertWeight);
    connect(cmdMother, &QPushButton::clicked, this, [this] { pickMother(true); });
    connect(cmdSearchAdmissionType, &QPushButton::clicked, this, &frmNewBornEntry::searchAdmissionType);
    connect(cmdSearch, &QPushButton::clicked, this, &frmNewBornEntry::checkRoom);
    connect(cmdSave, &QPushButton::clicked, this, &frmNewBornEntry::save);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (ui::MsgBox(QStringLiteral("Are you sure you want to close New Bornt Entry?\r\n\r\nUnsaved data will be lost."),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) == ui::Answer::Yes)
            reject();
    });

    // Return runs the action and the key is set to 0 first, the same way the doctor boxes below
    // consume it. Other keys pass through untouched.
    auto onEnter = [](QWidget *w, std::function<void()> act) {
        ui::Keys::of(w).onKeyDown([act = std::move(act)](int &key, int) {
            if (key == ui::KeyCode::Return) {
                key = 0;
                act();
            }
        });
    };
    // Enter takes the picker's name unconditionally. The button, by contrast, keeps a typed name
    // and also reads the mother's admission.
    onEnter(txtMother, [this] { pickMother(false); });
    onEnter(txtAdmissionType[0], [this] { searchAdmissionType(); });
    onEnter(txtAccount, [this] { lookUpAccount(); });
    onEnter(txtRoom[0], [this] { checkRoom(); });
    // Any other key clears the doctor's name, so an edited code fails save's doctor check until
    // Return looks it up again.
    for (auto [code, name] : {std::pair{txtAttnDrID, txtAttnDr}, std::pair{txtAdmDRID, txtAdmDR}}) {
        ui::Keys::of(code).onKeyDown([this, code, name](int &key, int) {
            if (key != ui::KeyCode::Return) {
                name->clear(); // a changed code is looked up again
                return;
            }
            key = 0;
            lookUpDoctor(code, name);
        });
    }
    // eventFilter checks the typed admission type when focus leaves this box.
    txtAdmissionType[0]->installEventFilter(this);
}

void frmNewBornEntry::layOut()
{
    // Captions go in column 0 and fields in column 1, while row counts up as lines are added.
    auto *form = new QGridLayout;
    int row = 0;
    // Every caption starts dark blue; the optional ones (father, middle name) are set back to
    // black by the caller.
    auto line = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        QLabel *l = ui::label(caption, field);
        colour(l, true);
        form->addWidget(l, row, 0);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(field, 1);
            h->addWidget(extra);
            form->addLayout(h, row, 1);
        } else {
            form->addWidget(field, row, 1);
        }
        ++row;
        return l;
    };
    line(QStringLiteral("Name of Mother"), txtMother, cmdMother);
    colour(line(QStringLiteral("Name of Father"), txtFather), false);
    auto doctorRow = [](QLineEdit *code, QLineEdit *name) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        code->setMaximumWidth(90);
        h->addWidget(code);
        h->addWidget(name, 1);
        return w;
    };
    // Kept so the constructor can rename the caption "Pedia Resident".
    lblObstetrician = line(QStringLiteral("Obstetrician"), doctorRow(txtAttnDrID, txtAttnDr));
    line(QStringLiteral("Pediatrician"), doctorRow(txtAdmDRID, txtAdmDR));
    line(QStringLiteral("Last Name"), txtLName);
    line(QStringLiteral("First Name"), txtFName);
    colour(line(QStringLiteral("Middle Name"), txtMName), false);

    auto *sex = new QGroupBox(QStringLiteral("Sex"), this);
    auto *sexRow = new QHBoxLayout(sex);
    sexRow->addWidget(optMale);
    sexRow->addWidget(optFemale);
    form->addWidget(sex, row++, 0, 1, 2);
    line(QStringLiteral("Date of Birth"), dtpAdmDate);
    line(QStringLiteral("Time of Birth"), dtpAdmTime);

    auto *weight = new QGroupBox(QStringLiteral("Weight"), this);
    auto *w = new QHBoxLayout(weight);
    // Kept so the constructor can relabel it "Kg.".
    lblLbs = ui::label(QStringLiteral("Pounds"), txtLbs);
    w->addWidget(lblLbs);
    w->addWidget(txtLbs);
    w->addWidget(ui::label(QStringLiteral("Grams"), txtGms));
    w->addWidget(txtGms);
    w->addWidget(cmdconvert);
    form->addWidget(weight, row++, 0, 1, 2);

    // Adds a caption, the box and its "cm" label. The label is named after the box so that unitOf
    // can find it later.
    auto measure = [&](const QString &caption, QLineEdit *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(b);
        auto *unit = new QLabel(QStringLiteral("cm"), this);
        unit->setObjectName(QStringLiteral("lblUnit_") + b->objectName());
        h->addWidget(unit);
        h->addStretch();
        QLabel *l = ui::label(caption, b);
        colour(l, true);
        form->addWidget(l, row, 0);
        form->addLayout(h, row++, 1);
        b->setMaximumWidth(90);
        return l;
    };
    lblLength = measure(QStringLiteral("Length"), txtLength);
    lblHeight = measure(QStringLiteral("Height"), txtHeight);
    // Hidden here; the constructor swaps Height in for Length when measuring in kilograms.
    for (QWidget *w : {static_cast<QWidget *>(lblHeight), static_cast<QWidget *>(txtHeight), unitOf(txtHeight)})
        w->hide();
    lblHead = measure(QStringLiteral("Head Circumference"), txtHeadCircumference);
    lblChest = measure(QStringLiteral("Chest Circumference"), txtChestCircum);
    lblAbdomen = measure(QStringLiteral("Abdominal Circumference"), txtAbdomenCircum);
    txtRemarks->setMinimumHeight(60);
    line(QStringLiteral("Provisional Diagnosis"), txtRemarks);
    auto *cond = new QHBoxLayout(fraCondition);
    cond->addWidget(optCondition[0]);
    cond->addWidget(optCondition[1]);
    form->addWidget(fraCondition, row++, 0, 1, 2);

    auto *type = new QGroupBox(QStringLiteral("Type of Admission"), this);
    auto *t = new QHBoxLayout(type);
    txtAdmissionType[0]->setMaximumWidth(90);
    t->addWidget(txtAdmissionType[0]);
    t->addWidget(txtAdmissionType[1], 1);
    t->addWidget(cmdSearchAdmissionType);
    form->addWidget(type, row++, 0, 1, 2);

    auto *plan = new QGroupBox(QStringLiteral("Hospital Plan"), this);
    auto *p = new QGridLayout(plan);
    for (int i = 0; i < 3; ++i)
        p->addWidget(optHospPlan[i], 0, i);
    p->addWidget(optHospPlan[3], 0, 3);
    p->addWidget(ui::label(QStringLiteral("Acct. No."), txtAccount), 1, 0);
    p->addWidget(txtAccount, 1, 1);
    p->addWidget(lblAccount, 1, 2, 1, 2);
    form->addWidget(plan, row++, 0, 1, 2);

    auto *r = new QHBoxLayout(fraRoom);
    r->addWidget(new QLabel(QStringLiteral("Room:"), fraRoom));
    r->addWidget(txtRoom[0]);
    r->addWidget(txtRoom[1], 1);
    r->addWidget(cmdSearch);
    form->addWidget(fraRoom, row++, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    // Taller than a ward laptop's screen: the entries scroll, Save and Close stay in view.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("fraEntries"));
    body->setLayout(form);
    QScrollArea *entries = ui::scrollingBody(body, this);
    auto *all = new QVBoxLayout(this);
    all->addWidget(entries, 1);
    all->addLayout(buttons);
    setMinimumWidth(560);
    const QMargins m = all->contentsMargins();
    // The width fits the body plus a vertical scroll bar and the margins, at least 560. The height
    // asks for the whole body plus the spacing and the button row.
    resize(qMax(560, body->sizeHint().width() + entries->verticalScrollBar()->sizeHint().width() + m.left() + m.right()),
           body->sizeHint().height() + all->spacing() + cmdSave->sizeHint().height() + m.top() + m.bottom());
}

void frmNewBornEntry::setClockFromServer()
{
    // the database away or failing: the pickers keep the last reading, and the next tick tries again
    if (BackgroundReadsPending())
        return; // a second's tick never queues behind a reading the server has not answered
    // A reading with no value leaves gServerDate and the pickers as they were. A good reading
    // overwrites both pickers, so while the clock runs a hand-set birth time lasts only until the
    // next answer.
    ReadInBackground(this, [] { return std::any(ReadServerDate()); }, [this](const BackgroundReading &r) {
        if (!r.value.has_value())
            return;
        gServerDate = std::any_cast<QDateTime>(r.value);
        dtpAdmDate->setDate(gServerDate.date());
        dtpAdmTime->setTime(gServerDate.time());
    });
}

void frmNewBornEntry::convertWeight()
{
    // A non-empty pounds box decides the direction: txtLbs to grams, otherwise grams to txtLbs.
    const bool pounds = !txtLbs->text().isEmpty();
    if (!ui::numberTyped(pounds ? txtLbs : txtGms))
        return;
    // Reached only with txtLbs empty; an empty grams box as well leaves nothing to convert.
    if (!pounds && txtGms->text().isEmpty()) {
        ui::MsgBox(inKilograms() ? QStringLiteral("Please enter WEIGHT of new born in grams or in kilograms.")
                           : QStringLiteral("Please enter WEIGHT of new born in grams or in pounds."),
                   ui::Buttons::OK, ui::Icon::Information, kNotificationDot);
        return;
    }
    try {
        if (pounds) {
            const double v = weightOf(txtLbs->text());
            // For example, 7.5 lb gives 7.5 × 453.5924 = 3401.943, rounded to 3401.94 g. The
            // source box is cleared so only the converted value remains.
            txtGms->setText(plain(db::roundHalfEven(v * factor() * 100.0) / 100.0));
            txtLbs->clear();
        } else {
            const double v = weightOf(txtGms->text());
            // For example, 3402 g gives 3402 / 453.5924 ≈ 7.5001, which rounds to 7.50 and shows
            // as "7.5".
            txtLbs->setText(plain(db::roundHalfEven(v / factor() * 100.0) / 100.0));
            txtGms->clear();
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmNewBornEntry::pickMother(bool fromButton)
{
    // The shared picker is seeded with the typed text, and its strName is read once it closes.
    frmSearchCurrentPatients &picker = frmSearchCurrentPatients::instance();
    picker.setSearchKey(txtMother->text());
    picker.exec();
    if (!fromButton) {
        txtMother->setText(picker.strName);
        return;
    }
    // A typed name is kept; the picker's name fills only a blank box.
    if (blank(txtMother->text()) && !picker.strName.isEmpty())
        txtMother->setText(picker.strName);
    MotherAdmission m;
    try {
        // Read by the hidden txtMotherIDnum, which nothing in this method changes. It holds
        // whatever ShowNewBornEntry put there.
        m = ReadMotherAdmission(TrimBlanks(txtMotherIDnum->text()));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Position of the mother's plan letter in kPlanLetters, or 4 when it is none of them, as when
    // she has no row.
    const int plan = int(std::find_if(std::begin(kPlanLetters), std::end(kPlanLetters),
                                      [&](const char *l) { return m.plan == QLatin1String(l); }) -
                         std::begin(kPlanLetters));
    if (plan < 4) {
        // setChecked does not emit clicked, so choosePlan is called by hand to set up the account
        // box.
        optHospPlan[plan]->setChecked(true);
        choosePlan(plan);
    } else {
        // Auto-exclusivity is turned off around each uncheck, since an auto-exclusive radio button
        // refuses to uncheck itself.
        for (QRadioButton *o : optHospPlan)
            o->setAutoExclusive(false), o->setChecked(false), o->setAutoExclusive(true);
    }
    // Comes after choosePlan, which clears the account box.
    txtAccount->setText(m.account);
    // The obstetrician is filled only when her row exists; otherwise a typed one stays.
    if (m.found) {
        txtAttnDrID->setText(m.doctorCode);
        txtAttnDr->setText(m.doctorName);
    }
}

void frmNewBornEntry::choosePlan(int index)
{
    // Self-Pay needs no account, and any other plan enables the box. The account and its company
    // name always clear, so neither outlives the plan it was found under.
    txtAccount->setEnabled(index != 0);
    txtAccount->clear();
    lblAccount->clear();
}

void frmNewBornEntry::lookUpDoctor(QLineEdit *code, QLineEdit *name)
{
    components::clsCodeSearch *search = CodeSearch();
    try {
        // A missing code search becomes an error, so it is shown like any other failure.
        if (!search)
            throw std::runtime_error("The code search is not available.");
        search->SearchMode = true;
        // When the listing gives false, both boxes are left as they are.
        if (!search->SearchListing(code->text(), 1))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    const components::DoctorEntry &d = search->DoctorRecord;
    // Shown as "LAST ,FIRST", unlike ReadMotherAdmission's "LAST, FIRST".
    name->setText(d.Lastname.trimmed() + QStringLiteral(" ,") + d.FirstName.trimmed());
    code->setText(d.ResultCode);
    ui::focusNext(code);
}

void frmNewBornEntry::lookUpAccount()
{
    components::clsCodeSearch *search = CodeSearch();
    try {
        if (!search)
            throw std::runtime_error("The code search is not available.");
        // An account that is not found clears the box, so save's account check fails until one is
        // found.
        if (!search->SearchListing(txtAccount->text(), 3)) {
            ui::MsgBox(QStringLiteral("Account number of mother does not exist."), ui::Buttons::OK, ui::Icon::Information, kNotificationDot);
            txtAccount->clear();
            return;
        }
        const components::CompanyEntry &c = search->CompanyRecord;
        // Employee-medicine accounts are refused; the box clears and keeps the focus.
        if (IsEmployeeMedicineAccount(c.AccountNumber)) {
            ui::MsgBox(QStringLiteral("Records indicate that this account is under EMPLOYEE'S MEDICINE."), ui::Buttons::OK,
                       ui::Icon::Information, kNotification);
            txtAccount->clear();
            txtAccount->setFocus();
            return;
        }
        txtAccount->setText(c.AccountNumber);
        // For every plan but Self-Pay, save requires this company name as well as the number.
        lblAccount->setText(c.CompanyName);
        ui::focusNext(txtAccount);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmNewBornEntry::searchAdmissionType()
{
    frmSearcher &s = frmSearcher::instance();
    // The searcher is a shared instance, so caption, criteria, query and hospital number are all
    // set again on each call.
    s.setSearchCaption(QStringLiteral("Admission Types"));
    s.setCriteria(txtAdmissionType[0]->text());
    s.setQuery(kAdmissionTypeSearch);
    s.setHospNum(QString()); // the new baby has no hospital number yet
    s.exec();
    if (s.Valid()) {
        txtAdmissionType[0]->setText(s.Code());
        txtAdmissionType[1]->setText(s.Description());
    }
    // The code is checked whether or not a choice was made: a valid one moves focus on, and an
    // invalid one keeps it here.
    txtAdmissionType[0]->setFocus();
    if (checkAdmissionType())
        ui::focusNext(txtAdmissionType[0]);
}

bool frmNewBornEntry::checkAdmissionType()
{
    // An empty code passes and clears the description; save then refuses the missing admission
    // type.
    if (GetTrimmedLength(txtAdmissionType[0]->text()) < 1) {
        txtAdmissionType[1]->clear();
        return true;
    }
    clssearcher s;
    // Not found: returns false and changes neither box.
    if (!s.SearchAdmissionType(txtAdmissionType[0]->text()))
        return false;
    txtAdmissionType[0]->setText(s.Code());
    txtAdmissionType[1]->setText(s.Description());
    return true;
}

bool frmNewBornEntry::checkRoom()
{
    bool ok = false;
    try {
        // A missing patient search counts as invalid, and so does an error, after it is shown.
        ok = gPatientSearch && gPatientSearch->ValidateRoom(txtRoom[0]->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Valid: the box takes the room's own ID and the station's description. Invalid: both clear.
    txtRoom[0]->setText(ok ? gPatientSearch->Room.RoomID : QString());
    txtRoom[1]->setText(ok ? gPatientSearch->Room.Station.Description : QString());
    return ok;
}

bool frmNewBornEntry::eventFilter(QObject *o, QEvent *e)
{
    // Only Tab, Shift+Tab or a click away is checked, and only while the dialog is visible. Focus
    // lost any other way leaves the code unchecked here.
    if (o == txtAdmissionType[0] && e->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
            !checkAdmissionType())
            QMetaObject::invokeMethod(txtAdmissionType[0], [box = txtAdmissionType[0]] { box->setFocus(); }, Qt::QueuedConnection);
    }
    return ui::Dialog::eventFilter(o, e);
}

void frmNewBornEntry::save()
{
    // measuresTyped runs first, so a bad measurement stops the save before any other message.
    if (!measuresTyped(this))
        return;
    const clsParameters &p = gParameters();
    // Index of the checked plan, or 4 when none is checked. The third check refuses 4 before
    // kPlanLetters[plan] is read.
    const int plan = int(std::find_if(optHospPlan.begin(), optHospPlan.end(), [](QRadioButton *o) { return o->isChecked(); }) -
                         optHospPlan.begin());
    const bool kilograms = inKilograms();
    // The length's box for this client's units, used by the check and for its focus.
    QLineEdit *lengthBox = kilograms ? txtHeight : txtLength;
    struct Check {
        std::function<bool()> fails;
        QString message, title;
        QWidget *focus;
    };
    const QString incomplete = QStringLiteral("Can't save incomplete data. Please ");
    // Tried in this order, and only the first failure is shown; focus then goes to its box, when
    // it has one.
    const Check checks[] = {
        {[&] { return blank(txtMother->text()); }, incomplete + QStringLiteral("enter mother's name."), kNotification, txtMother},
        {[&] { return blank(txtAdmissionType[0]->text()) || blank(txtAdmissionType[1]->text()); },
         incomplete + QStringLiteral("select type of admission."), kNotification, txtAdmissionType[0]},
        {[&] { return plan > 3; }, incomplete + QStringLiteral("select hospital plan for new born."), kNotification, nullptr},
        {[&] { return plan != 0 && (blank(lblAccount->text()) || blank(txtAccount->text())); },
         incomplete + QStringLiteral("select account for new born."), kNotification, txtAccount},
        {[&] { return !optMale->isChecked() && !optFemale->isChecked(); }, incomplete + QStringLiteral("select sex of the new born."),
         kNotification, nullptr},
        {[&] { return blank(txtLName->text()); }, incomplete + QStringLiteral("enter last name."), kNotification, txtLName},
        {[&] { return blank(txtFName->text()); }, incomplete + QStringLiteral("enter first name."), kNotification, txtFName},
        {[&] { return blank(txtAttnDrID->text()) || blank(txtAttnDr->text()); }, incomplete + QStringLiteral("select Obstetrician."),
         kNotification, txtAttnDrID},
        {[&] { return blank(txtAdmDRID->text()) || blank(txtAdmDR->text()); }, incomplete + QStringLiteral("select Pediatrician."),
         kNotification, txtAdmDRID},
        {[&] { return blank(txtRemarks->toPlainText()); }, incomplete + QStringLiteral("enter Provisional Diagnosis."), kNotification,
         txtRemarks},
        {[&] { return p.ReqNewBornWeight() && blank(txtLbs->text()) && blank(txtGms->text()); },
         kilograms ? QStringLiteral("Please enter WEIGHT of new born in kilograms or in grams.")
             : QStringLiteral("Please enter WEIGHT of new born in grams or in pounds."),
         kNotificationDot, kilograms ? nullptr : txtLbs},
        {[&] { return p.ReqHeadCircum() && blank(txtHeadCircumference->text()); },
         QStringLiteral("Please enter HEAD CIRCUMFERENCE of new born in centimeters."), kNotificationDot, txtHeadCircumference},
        {[&] { return p.ReqChestCircum() && blank(txtChestCircum->text()); },
         QStringLiteral("Please enter CHEST CIRCUMFERENCE of new born in centimeters."), kNotificationDot, txtChestCircum},
        {[&] { return p.ReqAbdCircum() && blank(txtAbdomenCircum->text()); },
         QStringLiteral("Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters."), kNotificationDot, txtAbdomenCircum},
        {[&] { return p.ReqNewBornLength() && blank(lengthBox->text()); },
         QStringLiteral("Please enter LENGTH of new born in centimeters."), kNotificationDot, lengthBox},
        {[&] { return p.NICUNewBornCondition() && !optCondition[0]->isChecked() && !optCondition[1]->isChecked(); },
         incomplete + QStringLiteral("select condition of the new born."), kNotification, nullptr},
        {[&] { return p.ReqRoomNewBornEntry() && !checkRoom(); }, QStringLiteral("Please enter a valid room."), kNotification, nullptr},
    };
    for (const Check &c : checks)
        if (c.fails()) {
            ui::MsgBox(c.message, ui::Buttons::OK, ui::Icon::Information, c.title);
            if (c.focus)
                c.focus->setFocus();
            return;
        }

    NewBornRequest r;
    try {
        // The weight comes from txtLbs when it is typed, in "kg" or "lb". Otherwise it comes from
        // grams, sent only when typed or required. For example, an empty, optional grams box gives
        // unit "g" with no weight, which goes to the database as NULL.
        if (!txtLbs->text().isEmpty()) {
            r.weight = weightOf(txtLbs->text());
            r.weightUnit = kilograms ? QStringLiteral("kg") : QStringLiteral("lb");
        } else {
            r.weightUnit = QStringLiteral("g");
            if (!blank(txtGms->text()) || p.ReqNewBornWeight())
                r.weight = weightOf(txtGms->text());
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Comes after every check, so credentials are asked only for a complete entry.
    // gValidatedUserName is read after it.
    if (!ValidateUser(0))
        return; // refused or cancelled: nothing written, no message
    r.admissionType = txtAdmissionType[0]->text();
    r.lastName = txtLName->text();
    r.firstName = txtFName->text();
    r.middleName = txtMName->text();
    r.sex = optMale->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    const QTime t = dtpAdmTime->time();
    // Seconds are kept and milliseconds dropped.
    r.birth = QDateTime(dtpAdmDate->date(), QTime(t.hour(), t.minute(), t.second()));
    r.obstetrician = txtAttnDrID->text();
    r.pediatrician = txtAdmDRID->text();
    r.diagnosis = txtRemarks->toPlainText();
    r.mother = txtMother->text();
    r.father = txtFather->text();
    r.userName = gValidatedUserName;
    // Only one of height and length is sent, by the unit system; the other goes as an empty text.
    r.height = kilograms ? txtHeight->text() : QString();
    r.length = kilograms ? QString() : txtLength->text();
    r.head = txtHeadCircumference->text();
    r.motherIdNum = txtMotherIDnum->text();
    r.chest = txtChestCircum->text();
    r.abdomen = txtAbdomenCircum->text();
    // plan is 0–3 here, because the checks refused 4.
    r.plan = QLatin1String(kPlanLetters[plan]);
    r.account = txtAccount->text();
    // Set only under their parameters, which decides whether SaveNewBornRequest adds the trailing
    // room and condition arguments.
    if (p.ReqRoomNewBornEntry())
        r.room = txtRoom[0]->text();
    if (p.NICUNewBornCondition())
        r.condition = optCondition[0]->isChecked() ? QStringLiteral("Well") : QStringLiteral("Sick");
    NewBornSave result;
    try {
        // The duplicate test runs inside the save, under the counter lock, rather than before it.
        result = SaveNewBornRequest(r);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (result == NewBornSave::Duplicate) {
        ui::MsgBox(QStringLiteral("A previous admission request was already sent for ") + r.lastName + QStringLiteral(", ") + r.firstName +
                       QStringLiteral(". Please double check record of patient."),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("WARNING."));
        return;
    }
    ui::MsgBox(QStringLiteral("New born admission request successully saved.\r\n\r\nAdmitting department will be notified with this "
                              "admission request."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("SUCCESSFUL."));
    // Called only after a successful save, before the dialog closes accepted.
    WardRowsChanged();
    accept();
}

void ShowNewBornEntry(const QString &mother, const QString &motherIdNum, const QString &lastName)
{
    frmNewBornEntry &f = frmNewBornEntry::instance();
    // Prefilled only when a mother or her admission number is given; the last name comes with
    // them.
    if (!mother.isEmpty() || !motherIdNum.isEmpty()) {
        f.txtMother->setText(mother);
        f.txtMotherIDnum->setText(motherIdNum);
        f.txtLName->setText(lastName);
    }
    // Read on every opening; 0 from ProvisionalDiagnosisLength means any length.
    ui::setMemoLimit(f.txtRemarks, ProvisionalDiagnosisLength());
    f.exec();
    delete &f; // the next opening starts empty
}
