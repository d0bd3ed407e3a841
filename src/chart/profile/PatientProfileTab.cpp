/*
 * Builds the patient profile page. One tab holds read-only admission boxes, code check boxes with
 * their Others boxes, and the brief history; the other holds one box per examination region; Edit,
 * Save and Refresh sit below. LoadPatientProfile clears the page, applies column length limits,
 * reads the profile and keeps it in m_read as the state the page showed. Edit unlocks the boxes
 * and enables Save. Save sends entered() with m_read and replaces m_read with the stored result.
 * After a refusal, showStoredWhereUntouched shows what is stored now wherever the nurse changed
 * nothing and takes it as the new baseline. Whether Save is enabled doubles as the flag for
 * unsaved changes.
 */
#include "chart/profile/PatientProfileTab.h"
#include "foundation/state/ClientRules.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Caption n labels box n, which carries code n of its profilecodes list, so the counts (12, 18, 8,
// 3) and orders must match those lists; tick() indexes the decoded list by box index.
const char *const kAllergyCaptions[] = {"Fish (tuna)", "Eggs",    "Shrimps",        "Crabs",   "Chicken",   "Salted Fish",
                                        "Anchovy Sauce", "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};
const char *const kPastCaptions[] = {"Measles",       "Whooping Cough", "Mumps",           "Chicken Pox", "Tonsilitis",
                                     "Scarlet Fever", "Diptheria",      "Rheumatic Fever", "Typhoid Fever", "Malaria",
                                     "Pleurisy",      "Asthma",         "Influenza",       "Arthritis",   "Amoebiasis",
                                     "HIV",           "Gonorrhea",      "Syphilis"};
const char *const kFamilyCaptions[] = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                       "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const char *const kPersonalCaptions[] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

// Boxes named `prefix`_n, laid out in `columns` columns of `grid` from `row`.
template <size_t N>
QList<QCheckBox *> checkBoxes(QWidget *parent, QGridLayout *grid, const char *prefix, const char *const (&captions)[N], int columns,
                              int row = 0)
{
    // Box i goes to grid row row + i/columns, column i%columns, and is named prefix_i from 0.
    // Example: 12 allergy boxes in 3 columns fill rows 0-3, which leaves rows 4 and 5 free for
    // codeGroup's Others label and box.
    QList<QCheckBox *> boxes;
    for (size_t i = 0; i < N; ++i) {
        auto *box = new QCheckBox(QLatin1String(captions[i]), parent);
        box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
        grid->addWidget(box, row + int(i) / columns, int(i) % columns);
        boxes << box;
    }
    return boxes;
}

// One tick per box, in box order, as EncodeSlots expects.
QList<bool> ticks(const QList<QCheckBox *> &boxes)
{
    QList<bool> out;
    for (const QCheckBox *b : boxes)
        out << b->isChecked();
    return out;
}

// Sets every box in the group, unticking the ones no slot names, so the previous ticks never
// linger.
void tick(const QList<QCheckBox *> &boxes, const QStringList &slotTexts, const QStringList &codes)
{
    const QList<bool> on = DecodeSlots(slotTexts, codes);
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(on[i]);
}

// The same out-patient test as the data layer, applied to the ID box as it reads now.
bool isOutPatient(const QLineEdit *txtId)
{
    return txtId->text().trimmed().endsWith(u'B', Qt::CaseInsensitive);
}

} // namespace

// txtPno and txtId belong to the chart; they are read at each load and each check, not copied.
PatientProfileTab::PatientProfileTab(QLineEdit *txtPno, QLineEdit *txtId, QWidget *parent)
    : QWidget(parent), m_txtPno(txtPno), m_txtId(txtId)
{
    setObjectName(QStringLiteral("PatientProfileTab"));
    tabPatientProfile = new QTabWidget(this);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    auto *admitting = new QWidget(tabPatientProfile);
    auto *physical = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(admitting, QStringLiteral("Admitting Information"));
    tabPatientProfile->addTab(physical, QStringLiteral("Physical Examination"));

    auto *admission = new QGroupBox(admitting);
    auto *admissionForm = new QFormLayout(admission);
    txtMannerOfAdmission = ui::readOnlyBox(admission, "txtMannerOfAdmission");
    txtADMDiagnosis = ui::memo(admission, "txtADMDiagnosis");
    txtChiefComplaints = ui::memo(admission, "txtChiefComplaints");
    txtImpression = ui::memo(admission, "txtImpression");
    // The admission boxes start read-only; cmdUpdate_Click unlocks them only for an in-patient
    // when the client rule allows it.
    for (QTextEdit *t : {txtADMDiagnosis, txtChiefComplaints, txtImpression}) {
        t->setReadOnly(true);
        t->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
    }
    admissionForm->addRow(QStringLiteral("Manner of Admission:"), txtMannerOfAdmission);
    admissionForm->addRow(QStringLiteral("Admitting Diagnosis:"), txtADMDiagnosis);
    admissionForm->addRow(QStringLiteral("Chief Complaints:"), txtChiefComplaints);
    admissionForm->addRow(QStringLiteral("Impression:"), txtImpression);

    // A group of code boxes with its free-text "Others:" box below them.
    const auto codeGroup = [this, admitting](const QString &title, QGridLayout *&grid, const char *othersName, int columns) {
        auto *group = new QGroupBox(title, admitting);
        grid = new QGridLayout(group);
        QTextEdit *others = ui::memo(group, othersName);
        others->setFixedHeight(fontMetrics().lineSpacing() * 2 + 10);
        grid->addWidget(new QLabel(QStringLiteral("Others:"), group), 4, 0);
        grid->addWidget(others, 5, 0, 1, columns);
        return std::pair{group, others};
    };
    QGridLayout *allergyGrid = nullptr, *familyGrid = nullptr;
    const auto [allergies, allergyOthers] = codeGroup(QStringLiteral("Allergies:"), allergyGrid, "txtAllergyOthers", 3);
    txtAllergyOthers = allergyOthers;
    chkAllergy = checkBoxes(allergies, allergyGrid, "chkAllergy", kAllergyCaptions, 3);
    const auto [family, familyOthers] = codeGroup(QStringLiteral("Family History:"), familyGrid, "txtFMOthers", 2);
    txtFMOthers = familyOthers;
    chkFH = checkBoxes(family, familyGrid, "chkFH", kFamilyCaptions, 2);
    QWidget::setTabOrder(chkAllergy.last(), txtAllergyOthers); // the boxes come first
    QWidget::setTabOrder(chkFH.last(), txtFMOthers);

    auto *personal = new QWidget(admitting);
    auto *personalGrid = new QGridLayout(personal);
    personalGrid->setContentsMargins(0, 0, 0, 0);
    personalGrid->addWidget(new QLabel(QStringLiteral("Personal & Social History"), personal), 0, 0);
    // One column starting at row 1 puts the three boxes under the heading label in row 0.
    chkPSH = checkBoxes(personal, personalGrid, "chkPSH", kPersonalCaptions, 1, 1);

    auto *past = new QGroupBox(QStringLiteral("Past History:"), admitting);
    auto *pastGrid = new QGridLayout(past);
    chkPH = checkBoxes(past, pastGrid, "chkPH", kPastCaptions, 3);

    txtBriefHistory = ui::memo(admitting, "txtBriefHistory");
    // Like the examination boxes, it stays read-only until Edit runs lockEditable(false).
    txtBriefHistory->setReadOnly(true);

    auto *left = new QVBoxLayout;
    left->addWidget(admission);
    left->addWidget(allergies);
    auto *right = new QVBoxLayout;
    right->addWidget(past);
    auto *familyRow = new QHBoxLayout;
    familyRow->addWidget(family, 1);
    familyRow->addWidget(personal, 0, Qt::AlignTop);
    right->addLayout(familyRow);
    right->addWidget(new QLabel(QStringLiteral("Brief History:"), admitting));
    right->addWidget(txtBriefHistory, 1);
    auto *admittingLayout = new QHBoxLayout(admitting);
    admittingLayout->addLayout(left, 1);
    admittingLayout->addLayout(right, 1);

    struct Region {
        QTextEdit **box;
        const char *name;
        const char *caption;
    };
    // Entry i is region i of PERegion; the loop below assigns each member through its pointer, in
    // the same order examinationBox uses.
    const Region regions[] = {{&txtSkin, "txtSkin", "Skin"},
                              {&txtHeadNeck, "txtHeadNeck", "Head/ Neck"},
                              {&txtThorax, "txtThorax", "Thorax"},
                              {&txtAbdomen, "txtAbdomen", "Abdo- men"},
                              {&txtExtremeties, "txtExtremeties", "Extre- meties"},
                              {&txtLympNodes, "txtLympNodes", "Lymp Nodes"},
                              {&txtGenitalia, "txtGenitalia", "Genitalia"},
                              {&txtRectal, "txtRectal", "Rectal"},
                              {&txtNeurological, "txtNeurological", "Neuro Exam"},
                              {&txtOtherPE, "txtOtherPE", "Other Physical Examination Data"}};
    auto *physicalGrid = new QGridLayout(physical);
    for (int i = 0; i < PECount; ++i) {
        *regions[i].box = ui::memo(physical, regions[i].name);
        auto *caption = new QLabel(QLatin1String(regions[i].caption), physical);
        caption->setWordWrap(true);
        caption->setMaximumWidth(90);
        // Regions 0-4 go down the left pair of columns and 5-9 down the right pair. Example:
        // OtherPE (9) lands in row 4, caption in column 2 and box in column 3.
        const int row = i % 5, col = (i / 5) * 2;
        physicalGrid->addWidget(caption, row, col, Qt::AlignTop);
        physicalGrid->addWidget(*regions[i].box, row, col + 1);
    }
    physicalGrid->setColumnStretch(1, 1);
    physicalGrid->setColumnStretch(3, 1);
    // Enter (13) in the lymph nodes box is swallowed and moves focus on instead of adding a line;
    // only this box does this.
    ui::Keys::of(txtLympNodes).onKeyPress([this](int &ascii) {
        if (ascii != 13)
            return;
        ascii = 0;
        ui::focusNext(txtLympNodes);
    });

    cmdUpdate = ui::button(this, "cmdUpdate", QStringLiteral("&Edit"));
    cmdSaveprofile = ui::button(this, "cmdSaveprofile", QStringLiteral("&Save"));
    cmdProfileRefresh = ui::button(this, "cmdProfileRefresh", QStringLiteral("Refresh"));
    // Save stays disabled until Edit, and its enabled state is what hasUnsavedProfile reports.
    cmdSaveprofile->setEnabled(false);
    // Kept so addButton can insert into this row later.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(cmdUpdate);
    m_buttons->addWidget(cmdSaveprofile);
    m_buttons->addWidget(cmdProfileRefresh);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabPatientProfile, 1);
    layout->addLayout(m_buttons);

    // Each box in a group re-checks the whole group's count whenever it toggles.
    const auto limited = [this](const QList<QCheckBox *> &boxes, int most, const QString &refusal) {
        for (QCheckBox *box : boxes)
            connect(box, &QCheckBox::toggled, this, [this, boxes, box, most, refusal] { limit(boxes, box, most, refusal); });
    };
    limited(chkAllergy, 5, QStringLiteral("You may only choose five(5) allergies."));
    limited(chkPH, 4, QStringLiteral("You may only choose four(4) items."));
    limited(chkFH, 4, QStringLiteral("You may only choose four(4) items."));
    connect(cmdUpdate, &QPushButton::clicked, this, &PatientProfileTab::cmdUpdate_Click);
    connect(cmdSaveprofile, &QPushButton::clicked, this, &PatientProfileTab::cmdSaveprofile_Click);
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &PatientProfileTab::cmdProfileRefresh_Click);
}

void PatientProfileTab::addButton(QPushButton *button)
{
    button->setParent(this);
    // Index 1 is just after the stretch, so each added button lands to the left of Edit and of any
    // buttons added before it.
    m_buttons->insertWidget(1, button);
}

// `region` must be 0 to PECount-1; the array follows PERegion's order.
QTextEdit *PatientProfileTab::examinationBox(int region) const
{
    QTextEdit *const boxes[PECount] = {txtSkin,      txtHeadNeck, txtThorax, txtAbdomen,      txtExtremeties,
                                       txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtOtherPE};
    return boxes[region];
}

// Counts after the change. Example: with five allergies ticked, a sixth makes 6 > 5, so the
// message shows and that box is unticked; the untick toggles again and recounts 5, which returns
// quietly.
void PatientProfileTab::limit(const QList<QCheckBox *> &boxes, QCheckBox *changed, int most, const QString &refusal)
{
    int ticked = 0;
    for (const QCheckBox *b : boxes)
        ticked += b->isChecked() ? 1 : 0;
    if (ticked <= most)
        return;
    ui::MsgBox(refusal, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    changed->setChecked(false);
}

// Clears every box before any database call, so a failing read leaves an empty page rather than
// the previous patient's data. The admission boxes are not cleared here; for an out-patient they
// are not written at all.
void PatientProfileTab::LoadPatientProfile()
{
    tabPatientProfile->setCurrentIndex(0);
    for (const QList<QCheckBox *> *boxes : {&chkAllergy, &chkPH, &chkFH, &chkPSH})
        for (QCheckBox *b : *boxes)
            b->setChecked(false);
    for (QTextEdit *t : {txtBriefHistory, txtAllergyOthers, txtFMOthers})
        t->clear();
    for (int r = 0; r < PECount; ++r)
        examinationBox(r)->clear();

    // Limits are read on every load and applied before the text is set.
    const ProfileTextLimits limits = ReadProfileTextLimits();
    ui::setMemoLimit(txtAllergyOthers, limits.allergyOthers);
    ui::setMemoLimit(txtFMOthers, limits.familyOthers);
    ui::setMemoLimit(txtBriefHistory, limits.briefHistory);
    for (int r = 0; r < PECount; ++r)
        ui::setMemoLimit(examinationBox(r), limits.examination[size_t(r)]);
    ui::setMemoLimit(txtADMDiagnosis, limits.admittingDiagnosis);
    ui::setMemoLimit(txtChiefComplaints, limits.chiefComplaint);

    const PatientProfile p = ReadPatientProfile(m_txtPno->text(), m_txtId->text());
    m_read = p;
    if (!isOutPatient(m_txtId)) // what a save compares is what the boxes show
        showAdmissionHistory(p.admittingDiagnosis, p.chiefComplaint);
    // Each group is decoded against its own code list, so slot "3" ticks the third box of that
    // group only.
    tick(chkAllergy, p.allergies, profilecodes::Allergies());
    txtAllergyOthers->setPlainText(p.allergyOthers);
    txtBriefHistory->setPlainText(p.briefHistory);
    for (int r = 0; r < PECount; ++r)
        examinationBox(r)->setPlainText(p.examination[size_t(r)]);
    txtFMOthers->setPlainText(p.familyOthers);
    tick(chkPH, p.pastHistory, profilecodes::PastHistory());
    tick(chkFH, p.familyHistory, profilecodes::FamilyHistory());
    tick(chkPSH, p.personalHistory, profilecodes::PersonalHistory());
}

// Writes the boxes and the baseline together, so a save compares against exactly what these boxes
// show.
void PatientProfileTab::showAdmissionHistory(const QString &admittingDiagnosis, const QString &chiefComplaint)
{
    txtADMDiagnosis->setPlainText(admittingDiagnosis);
    txtChiefComplaints->setPlainText(chiefComplaint);
    m_read.admittingDiagnosis = admittingDiagnosis;
    m_read.chiefComplaint = chiefComplaint;
}

// Any error is shown and the page may stay partly cleared; m_read then keeps its last value.
void PatientProfileTab::cmdProfileRefresh_Click()
{
    try {
        LoadPatientProfile();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Only the free-text boxes are locked here; the check boxes are not locked by this method.
void PatientProfileTab::lockEditable(bool locked)
{
    for (QTextEdit *t : {txtBriefHistory, txtAllergyOthers, txtFMOthers})
        t->setReadOnly(locked);
    for (int r = 0; r < PECount; ++r)
        examinationBox(r)->setReadOnly(locked);
}

// Out-patients have no history row to write to, and the client rule can also keep the admission
// texts read-only.
void PatientProfileTab::cmdUpdate_Click()
{
    lockEditable(false);
    const bool admissionLocked = isOutPatient(m_txtId) || clientRules().locksAdmissionDiagnosis;
    txtADMDiagnosis->setReadOnly(admissionLocked);
    txtChiefComplaints->setReadOnly(admissionLocked);
    cmdSaveprofile->setEnabled(true);
}

// Each part counts as untouched when what is entered now equals the baseline. Only untouched parts
// take the stored value; the rest keep the nurse's entries. Example: she changed only the brief
// history while another station changed the allergies, so the allergies reload and her brief
// history stays. The new baseline makes her next save compare against what is stored now.
void PatientProfileTab::showStoredWhereUntouched(const PatientProfile &now)
{
    const PatientProfile mine = entered();
    const PatientProfile &before = m_read;
    const auto text = [](QTextEdit *box, const QString &typed, const QString &read, const QString &stored) {
        if (typed == read)
            box->setPlainText(stored);
    };
    if (mine.allergies == before.allergies)
        tick(chkAllergy, now.allergies, profilecodes::Allergies());
    if (mine.pastHistory == before.pastHistory)
        tick(chkPH, now.pastHistory, profilecodes::PastHistory());
    if (mine.familyHistory == before.familyHistory)
        tick(chkFH, now.familyHistory, profilecodes::FamilyHistory());
    if (mine.personalHistory == before.personalHistory)
        tick(chkPSH, now.personalHistory, profilecodes::PersonalHistory());
    text(txtAllergyOthers, mine.allergyOthers, before.allergyOthers, now.allergyOthers);
    text(txtFMOthers, mine.familyOthers, before.familyOthers, now.familyOthers);
    text(txtBriefHistory, mine.briefHistory, before.briefHistory, now.briefHistory);
    for (int r = 0; r < PECount; ++r)
        text(examinationBox(r), mine.examination[size_t(r)], before.examination[size_t(r)], now.examination[size_t(r)]);
    // entered() carries no admission texts, so these two boxes are compared by their current text.
    if (!isOutPatient(m_txtId)) {
        text(txtADMDiagnosis, txtADMDiagnosis->toPlainText(), before.admittingDiagnosis, now.admittingDiagnosis);
        text(txtChiefComplaints, txtChiefComplaints->toPlainText(), before.chiefComplaint, now.chiefComplaint);
    }
    m_read = now;
}

// Only the page's boxes are gathered; the admission texts and row flags stay default, and the save
// takes those from ProfileSave.
PatientProfile PatientProfileTab::entered() const
{
    PatientProfile p;
    p.allergies = EncodeSlots(ticks(chkAllergy), profilecodes::Allergies(), 5);
    p.pastHistory = EncodeSlots(ticks(chkPH), profilecodes::PastHistory(), 4);
    p.familyHistory = EncodeSlots(ticks(chkFH), profilecodes::FamilyHistory(), 4);
    p.personalHistory = EncodeSlots(ticks(chkPSH), profilecodes::PersonalHistory(), 3);
    p.allergyOthers = txtAllergyOthers->toPlainText();
    p.familyOthers = txtFMOthers->toPlainText();
    p.briefHistory = txtBriefHistory->toPlainText();
    for (int r = 0; r < PECount; ++r)
        p.examination[size_t(r)] = examinationBox(r)->toPlainText();
    return p;
}

// The entries are captured before the validation dialog. Each failed validation asks again: Yes
// retries, any other answer returns with nothing saved and Save still enabled.
void PatientProfileTab::cmdSaveprofile_Click()
{
    try {
        const PatientProfile p = entered();
        while (!ValidateUser(0)) {
            if (ui::MsgBox(QStringLiteral("Unable to continue this transaction! \nAre you sure you want to update the Patient Profile?"),
                           ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation")) != ui::Answer::Yes)
                return;
        }
        // Refreshes gServerDate, which the save sends as its time, so this must come first.
        GetServerDate();
        m_read = SavePatientProfile(p, {gCurrentChart.admission, m_read, txtADMDiagnosis->toPlainText(), txtChiefComplaints->toPlainText(),
                                        gServerDate, gValidatedUserId});
    } catch (const std::exception &e) {
        // A refusal is shown in its own words and then the page is reconciled. Any other error
        // only shows a message; the boxes, Save and m_read are left as they were.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        if (dbError && dbError->number() == db::DbError::Refused) {
            // Told in its own words, naming what is stored now; the parts she changed keep her
            // entries, the others show what is stored now, and her next save goes over that.
            ShowErrorNotice(e);
            try {
                showStoredWhereUntouched(ReadPatientProfile(m_txtPno->text(), m_txtId->text()));
            } catch (const std::exception &again) {
                ShowErrorNotice(again);
            }
            return;
        }
        ui::MsgBox(QStringLiteral("Error While Saving Patient Profile  ") +
                       (dbError ? dbError->description() : QString::fromUtf8(e.what())),
                   ui::Buttons::OK, ui::Icon::None, QString());
        return;
    }
    // Reached only after a successful save, so a disabled Save marks the profile as saved.
    cmdSaveprofile->setEnabled(false);
    ui::MsgBox(QStringLiteral("Patient Profile Successfully Updated."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    lockEditable(true);
    txtADMDiagnosis->setReadOnly(true);
    txtChiefComplaints->setReadOnly(true);
    // The chart header is reloaded so it shows what was just saved.
    chartHooks().reloadHeader();
}

bool PatientProfileTab::hasUnsavedProfile() const
{
    return cmdSaveprofile->isEnabled();
}

// Success is read back from the button: Save is disabled only on the success path, so a refusal,
// an error or a declined validation gives false.
bool PatientProfileTab::saveUnsavedProfile()
{
    cmdSaveprofile_Click();
    return !cmdSaveprofile->isEnabled();
}

// The typed text stays in the boxes until the next LoadPatientProfile; only the buttons and
// read-only states are reset.
void PatientProfileTab::dropUnsavedProfile()
{
    cmdSaveprofile->setEnabled(false);
    lockEditable(true);
    txtADMDiagnosis->setReadOnly(true);
    txtChiefComplaints->setReadOnly(true);
}
