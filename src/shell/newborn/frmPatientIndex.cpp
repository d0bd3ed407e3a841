/*
 * Builds the procedure log window: a search box, the patient's master fields and a paged grid of
 * posted procedures. A search starts from Enter, from leaving the box, from "&Refresh" or from
 * "...", and each of these goes through search(), which will not run inside itself. search() asks
 * the patient component to validate the typed text, fills the fields from the component's master
 * record, and pages the grid from ListPostedProcedures. When no patient matches, forgetPatient()
 * clears the previous one. Every close goes through done(), which puts the component back on the
 * ward list's admission before the dialog shuts.
 */
#include "shell/newborn/frmPatientIndex.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "shell/newborn/NewBornData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
const QString kGuideline = QStringLiteral("Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, "
                                          "MiddleName) then press enter to continue...");

} // namespace

// Only the year numbers are compared, not month or day: a birth on the last day of one year and
// `at` on the first day of the next give "1".
QString YearDifferenceAge(const QDateTime &birth, const QDateTime &at)
{
    // An invalid birth leaves the age box empty instead of counting from an invalid date.
    if (!birth.isValid())
        return {};
    return QString::number(at.date().year() - birth.date().year());
}

void RestoreWardAdmission()
{
    const QString hospNum = gCurrentHospNum.trimmed();
    const QString idNum = gCurrentIdNum.trimmed();
    if (hospNum.isEmpty() || idNum.isEmpty())
        return;
    bool found;
    // The component reads a "B" number either way; this one is an out-patient visit.
    if (idNum.endsWith(u'B', Qt::CaseInsensitive)) {
        components::OutPatientRecord &visit = *gPatientSearch->PatientClass.clsOutPatient;
        // The visit is refreshed only when it is found; a miss on either branch ends in the same
        // message below.
        found = visit.OpenOutPatient(idNum, hospNum);
        if (found)
            visit.Refresh();
    } else {
        found = gPatientSearch->ValidateAdmission(idNum);
        if (found)
            gPatientSearch->Admission.Refresh();
    }
    if (!found)
        ui::MsgBox(QStringLiteral("No records found."), ui::Buttons::OK, ui::Icon::Information, kNotification);
}

const ui::ColumnTable &frmPatientIndex::columns()
{
    // Built once, on the first call. "Selector" is column 0, so "IDNum" is column 1, which
    // search() reads in row 1 to tell whether anything was listed. The width of 0 hides the last
    // column.
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 1, {}},
        {"IDNum", QStringLiteral("Adm. #"), 1000, Qt::AlignLeft},
        {"RequestDate", QStringLiteral("Date Done"), 2000, Qt::AlignLeft},
        {"RequestNum", QStringLiteral("Request #"), 1000, Qt::AlignLeft},
        {"ItemID", QStringLiteral("Code"), 1000, Qt::AlignLeft},
        {"ItemDescription", QStringLiteral("Operating Procedure"), 4000, Qt::AlignLeft},
        {"RequestBy", QStringLiteral("Posted By"), 2000, Qt::AlignLeft},
        {"RevenueID", QStringLiteral("Revenue"), 0, Qt::AlignLeft},
    };
    return columns;
}

frmPatientIndex::frmPatientIndex()
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("Update Patient Operating Procedure"));

    txtHospNum = ui::textBox(this, "txtHospNum", 100);
    Command1 = ui::button(this, "Command1", QStringLiteral("..."));
    // The width fits four dots plus 16 pixels, so the button stays small beside the stretching
    // search box.
    Command1->setFixedWidth(Command1->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    // Two lines are reserved ahead of time, so the wrapped guideline that appears on focus does
    // not push the rows below it down.
    Label3->setMinimumHeight(2 * Label3->fontMetrics().lineSpacing());
    QPalette guide = Label3->palette();
    guide.setColor(QPalette::WindowText, Qt::darkBlue);
    Label3->setPalette(guide);
    txtPatientName = ui::readOnlyBox(this, "txtPatientName", 320);
    const char *const addressNames[] = {"txtAddress_0", "txtAddress_1", "txtAddress_2"};
    for (int i = 0; i < 3; ++i)
        txtAddress[size_t(i)] = ui::readOnlyBox(this, addressNames[i]);
    txtBirthDate = ui::readOnlyBox(this, "txtBirthDate", 90);
    txtAge = ui::readOnlyBox(this, "txtAge", 40);
    txtSex = ui::readOnlyBox(this, "txtSex", 30);
    txtBloodType = ui::readOnlyBox(this, "txtBloodType", 50);
    txtFileNumber = ui::readOnlyBox(this, "txtFileNumber", 90);

    tabAdmissions = new QTabWidget(this);
    tabAdmissions->setObjectName(QStringLiteral("tabAdmissions"));
    grdAdmissionList = new ui::FlexGrid(tabAdmissions);
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    grdAdmissionList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    grdUpdates = new ui::FlexGrid(tabAdmissions);
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    tabAdmissions->addTab(grdAdmissionList, QStringLiteral("List of Operating Procedure Done"));
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User Updates"));
    // The second tab stays in the widget but is neither shown nor reachable.
    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setTabEnabled(1, false);
    cmdRefresh = ui::button(this, "cmdRefresh", QStringLiteral("&Refresh"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(txtHospNum, 1);
    searchRow->addWidget(Command1);
    auto *fields = new QGridLayout;
    auto row = [&](int r, const QString &caption, QWidget *box, int span = 3) {
        fields->addWidget(ui::label(caption, box), r, 0);
        fields->addWidget(box, r, 1, 1, span);
    };
    fields->addWidget(ui::label(QStringLiteral("Hospital No."), txtHospNum), 0, 0);
    fields->addLayout(searchRow, 0, 1, 1, 3);
    fields->addWidget(Label3, 1, 1, 1, 7);
    row(2, QStringLiteral("Patient Name"), txtPatientName, 7);
    row(3, QStringLiteral("House/Stree#"), txtAddress[0], 7);
    row(4, QStringLiteral("Barangay"), txtAddress[1], 7);
    row(5, QStringLiteral("Town/Province"), txtAddress[2], 7);
    row(6, QStringLiteral("Birth Date"), txtBirthDate, 1);
    fields->addWidget(ui::label(QStringLiteral("Age"), txtAge), 6, 2, Qt::AlignRight);
    fields->addWidget(txtAge, 6, 3);
    fields->addWidget(ui::label(QStringLiteral("Sex"), txtSex), 6, 4, Qt::AlignRight);
    fields->addWidget(txtSex, 6, 5);
    fields->addWidget(ui::label(QStringLiteral("B.T."), txtBloodType), 6, 6, Qt::AlignRight);
    fields->addWidget(txtBloodType, 6, 7);
    fields->addWidget(ui::label(QStringLiteral("File No."), txtFileNumber), 0, 6, Qt::AlignRight);
    fields->addWidget(txtFileNumber, 0, 7);
    // Extra width goes to columns 1 and 3 only; the other columns keep their natural size.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(tabAdmissions, 1);
    all->addLayout(buttons);
    // The width converts a twip count to pixels for this window, while the height is already in
    // pixels; the window is then placed 90 twips in from the top left.
    resize(ui::twipsToPixelsX(11400, this), 560);
    move(ui::twipsToPixelsX(90, this), ui::twipsToPixelsY(90, this));

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    keys.setEnterAsTab(true);
    keys.setEscCloses(true);
    ui::Keys &box = ui::Keys::of(txtHospNum);
    // Each typed character is upper-cased, so hospital numbers and names reach the search in
    // capitals.
    box.onKeyPress([](int &ascii) { ascii = QChar(ascii).toUpper().unicode(); });
    box.onKeyDown([this](int &key, int) {
        // The Return is cleared before the search, so the box handles it here instead of leaving
        // it to the form's Enter-as-Tab.
        if (key == ui::KeyCode::Return) {
            key = 0;
            search();
        }
    });
    // The filter below shows the guideline on focus and searches when the focus leaves the box.
    txtHospNum->installEventFilter(this);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        // The master record is reread first, so the search that follows shows current data. If the
        // reread throws, the notice is shown and no search runs.
        try {
            gPatientSearch->PatientMaster.Refresh();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
            return;
        }
        search();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // A hidden or disabled box cannot take the focus, so the button does nothing then.
        if (!txtHospNum->isEnabled() || !txtHospNum->isVisible())
            return;
        txtHospNum->setFocus();
        search();
    });
    // Closing through reject still passes through done() below.
    connect(cmdClose, &QPushButton::clicked, this, &frmPatientIndex::reject);
}

bool frmPatientIndex::eventFilter(QObject *o, QEvent *e)
{
    // Each focus change is handled here and then passed on to the base filter, so the box still
    // gets the event.
    if (o == txtHospNum && e->type() == QEvent::FocusIn)
        Label3->setText(kGuideline);
    if (o == txtHospNum && e->type() == QEvent::FocusOut) {
        Label3->clear();
        // Leaving the box searches; a message box or another window taking the focus does
        // not, nor does the way out.
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Focus lost to window activation, to a popup or to the menu bar matches none of these
        // reasons.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
                           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
        if (moved && isVisible() && QApplication::focusWidget() != cmdClose)
            search();
    }
    return ui::Dialog::eventFilter(o, e);
}

void frmPatientIndex::search()
{
    if (m_searching)
        return; // the focus moving during a search
    // The rollback resets `m_searching` on every return and on a throw, so a failed search never
    // blocks later ones.
    QScopedValueRollback busy(m_searching, true);
    // Blank text returns the focus to the box and keeps whatever patient is shown.
    if (txtHospNum->text().trimmed().isEmpty()) {
        txtHospNum->setFocus();
        return;
    }
    QString first, second, third;
    // The typed text goes through the same split whether it is a hospital number or a name;
    // ValidatePatient receives all three parts.
    SplitNameParts(txtHospNum->text(), first, second, third);
    ui::FlexGrid &g = *grdAdmissionList;
    try {
        if (!gPatientSearch->ValidatePatient(first, second, third)) {
            // the patient found before is not this one: nothing of hers stays on screen
            forgetPatient();
            ui::MsgBox(QStringLiteral("No records found."), ui::Buttons::OK, ui::Icon::Information, kNotification);
            txtHospNum->setFocus();
            return;
        }
        // showMaster writes the found patient's hospital number into the box before the list query
        // takes the box's text, so a search by name still lists by hospital number.
        showMaster();
        columns().apply(g);
        // the date and time as the nurses write them, to fit its column
        g.setColFormat(columns().col("RequestDate"), [](const QString &t) { return ui::reformatDate(t, QStringLiteral("mm/dd/yyyy hh:mm")); });
        // The query runs once per page with a row limit and the rows to skip. The lambda holds a
        // copy of the hospital number, so later typing in the box cannot change the pages still to
        // come.
        m_list.show(g, [hospNum = txtHospNum->text()](int maxRows, int skipRows) {
            return ListPostedProcedures(hospNum, maxRows, skipRows);
        });
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        txtHospNum->setFocus();
        return;
    }
    // Row 1 is the first data row under the header. A blank "IDNum" there means the query returned
    // nothing, and the grid is disabled.
    const bool any = !columns().text(g, 1, "IDNum").isEmpty();
    g.setEnabled(any);
    if (any)
        g.setFocus();
    else
        ui::MsgBox(QStringLiteral("This patient has no operating procedure record on file."), ui::Buttons::OK, ui::Icon::Critical,
                   kNotification);
}

void frmPatientIndex::showMaster()
{
    const components::PatientRecord &m = gPatientSearch->PatientMaster;
    txtHospNum->setText(m.HospitalNumber);
    // Last and first names are always joined as "Last, First"; ", Middle" is added only when the
    // middle name is not blank.
    QString name = TrimBlanks(m.Lastname) + QStringLiteral(", ") + TrimBlanks(m.FirstName);
    if (!TrimBlanks(m.MiddleName).isEmpty())
        name += QStringLiteral(", ") + TrimBlanks(m.MiddleName);
    txtPatientName->setText(name);
    txtAddress[0]->setText(m.Address.HouseStreet);
    txtAddress[1]->setText(m.Address.Barangay);
    // Town and province are joined with ", " even when one of them is blank.
    txtAddress[2]->setText(m.Address.Town + QStringLiteral(", ") + m.Address.Province);
    txtBirthDate->setText(m.BirthDate.isValid() ? m.BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    txtAge->setText(YearDifferenceAge(m.BirthDate, gServerDate));
    // Any value other than exactly "M", a blank one included, shows as "F".
    txtSex->setText(m.Sex == u"M" ? QStringLiteral("M") : QStringLiteral("F"));
    txtBloodType->setText(m.BloodType);
}

void frmPatientIndex::forgetPatient()
{
    // txtFileNumber is not in this list, and neither is the search box.
    for (QLineEdit *box : {txtPatientName, txtAddress[0], txtAddress[1], txtAddress[2], txtBirthDate, txtAge, txtSex, txtBloodType})
        box->clear();
    grdAdmissionList->Clear();
    // Two rows leave the header and one empty data row, which search() reads as nothing listed.
    grdAdmissionList->setRows(2);
    columns().apply(*grdAdmissionList);
    grdAdmissionList->setEnabled(false);
}

void frmPatientIndex::done(int r)
{
    // This runs on every close that reaches done(). A failing restore is reported but does not
    // stop the close.
    try {
        RestoreWardAdmission();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    ui::Dialog::done(r);
}
