/*
 * Builds the chart's clinical summary page: personal information labels, a grid of the patient's
 * confinements, a read-only text box and the buttons. LoadClinicalSummary fills the labels and the
 * grid. View writes a styled text summary of the current row's confinement through write, which
 * gathers pieces of one style into a run that flushRun inserts at m_writer. All of this happens
 * inside a SummaryBlock, which hands the finished document to the box. Writing another confinement
 * loads it into the shared patient search, so restoreChartAdmission puts the chart's own back
 * afterwards. Print and View Clinical Summary open a report for the clicked confinement or for the
 * chart's own.
 */
#include "chart/summary/ClinicalSummaryTab.h"
#include "foundation/state/Components.h"
#include "chart/summary/ClinicalSummaryData.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/TextHelpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QFont>
#include <array>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <functional>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// How one run of the summary looks: font face, size in points, colour, bold.
struct RunStyle {
    const char *font;
    int size;
    // Kept in OLE form; flushRun converts it with ui::toQColor when inserting.
    ui::OleColor colour;
    bool bold;
};

namespace {

using ui::kBlack;
using ui::kBlue;
// write tells styles apart by address, so every piece must name one of these objects. An equal
// copy would still start a new run.
const RunStyle kLabel{"Courier New", 10, kBlue, false};
const RunStyle kValue{"Courier New", 10, kBlack, false};
const RunStyle kHeading{"Arial", 10, kBlue, true};
const RunStyle kGap{"Arial", 14, kBlue, true};
const RunStyle kSpacer{"Arial", 14, kBlue, false};
const RunStyle kRule{"Arial", 14, kBlack, false};
const RunStyle kDataLabel{"Courier New", 10, kBlue, true};
const RunStyle kDataValue{"Arial", 8, kBlack, false};
const RunStyle kColumns{"Courier New", 8, kBlack, false};
const RunStyle kExamLine{"Arial", 8, kBlue, false};
const RunStyle kExamText{"Arial", 8, kBlack, false};
const RunStyle kTitleLine{"Courier New", 10, kBlack, false};
const RunStyle kTitle{"Monotype Corsiva", 14, kBlue, false};

const QString kCrLf = QStringLiteral("\r\n");
// Grid keys that must match the first field of the ListColumns entries. LoadClinicalSummary also
// reads them as field names of the confinement periods recordset.
const char *kIdNum = "Admision No.";
const char *kAdmitted = "Admision Date/Time";
const char *kDischargedKey = "Discharged Date/Time";
const char *kRoom = "Room";

// The summary names the faces of the hospital's workstations; here they are stood in for
// by the free faces of the same widths, the fixed-pitch one keeping the columns aligned.
void substituteFaces()
{
    // The static initialiser runs the substitutions once, on the first construction, however many
    // tabs are built.
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                                    QStringLiteral("DejaVu Sans Mono")});
        QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
                                   {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("TeX Gyre Chorus")});
        return true;
    }();
    Q_UNUSED(done);
}

QString fit(const QString &text, int width)
{
    return PadRight(text, qint16(width), 1);
}

QString blanks(int n)
{
    // A negative count gives an empty string, so an indent that works out below zero adds nothing.
    return QString(qMax(0, n), u' ');
}

bool outPatientVisit(const QString &idNum)
{
    // Trailing blanks are dropped first, so "12345B " and "12345b" both count as out-patient
    // visits.
    return TrimBlanks(idNum).endsWith(u'B', Qt::CaseInsensitive);
}

// A date as the old system wrote one as text: the date, and its time when it has one.
QString dateAsText(const QDateTime &d)
{
    // An invalid date prints nothing. A time of exactly midnight is treated as date-only, so
    // 03/04/2020 00:00 prints as "03/04/2020".
    if (!d.isValid())
        return {};
    return ui::formatDate(d, d.time() == QTime(0, 0) ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// What the summary shows of an admission or an out-patient visit.
struct Visit {
    // Points into the record that visitOf received, so it is valid only while that record lives.
    const components::PatientRecord *patient = nullptr;
    QString idNumber, hospitalNumber, age, room, attending, admitting, admittingDiagnosis, complaint, finalDiagnosis;
};

Visit visitOf(const components::AdmissionRecord &a)
{
    return {&a.Patient,
            a.IDNumber,
            a.HospitalNumber,
            a.Age(),
            a.Room.RoomID,
            a.AttendingDoctor1.CompleteName,
            a.AdmittingDoctor.CompleteName,
            a.History.admittingdiagnosis,
            a.History.ChiefComplaint,
            a.History.FinalDiagnosis};
}

// An out-patient visit has a fixed room text and no admitting doctor or admitting diagnosis. Its
// final diagnosis is the first diagnosis's description.
Visit visitOf(const components::OutPatientRecord &o)
{
    return {&o.Patient,
            o.IDNumber,
            o.HospitalNumber,
            o.Patient.Age(),
            QStringLiteral("ER/OPD"),
            o.Doctor1.CompleteName,
            QString(),
            QString(),
            o.OPDHistory.ChiefComplaint,
            o.OPDHistory.Diagnosis1.Description};
}

// Points `writer` at a new document, made as the box's own, for its lifetime: the summary
// is written there off screen as one edit, with nothing laid out meanwhile, then the box
// takes it whole, once. A plain-text box lays out only the lines it shows, so a thousand
// medicine lines cost no layout until the nurse scrolls to them. What was written stays when
// a step throws, and is shown before the failure is told.
class SummaryBlock {
public:
    // The clone is parented to the box, so it is freed with the box even if it is never shown. The
    // plain-text layout is set because QPlainTextEdit only accepts documents laid out that way,
    // and undo is off so the writing keeps no history.
    SummaryBlock(QTextCursor &writer, QPlainTextEdit &box, std::function<void()> flush)
        : m_writer(writer), m_box(box), m_doc(box.document()->clone(&box)), m_flush(std::move(flush))
    {
        m_doc->setUndoRedoEnabled(false);
        m_doc->setDocumentLayout(new QPlainTextDocumentLayout(m_doc));
        m_writer = QTextCursor(m_doc);
        m_writer.movePosition(QTextCursor::End);
        m_writer.beginEditBlock();
    }
    ~SummaryBlock()
    {
        // The pending run is flushed while the cursor is still valid, because flushRun drops text
        // once the writer is null. The edit block then closes and the cursor is detached before
        // the swap. This also runs during unwinding after a throw.
        m_flush();
        m_writer.endEditBlock();
        m_writer = QTextCursor();
        // the box gives back the document it made itself; one of ours goes here
        QTextDocument *old = m_box.document()->parent() == &m_box ? m_box.document() : nullptr;
        m_box.setDocument(m_doc);
        delete old;
    }
    SummaryBlock(const SummaryBlock &) = delete;
    SummaryBlock &operator=(const SummaryBlock &) = delete;

private:
    QTextCursor &m_writer;
    QPlainTextEdit &m_box;
    QTextDocument *m_doc;
    std::function<void()> m_flush;
};

} // namespace

// The first field is the key that text and setText use; the second is the header the grid shows.
// Widths are in twips.
const ui::ColumnTable &ClinicalSummaryTab::ListColumns()
{
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), 1, Qt::AlignLeft},
        {kIdNum, QStringLiteral("Admision No. "), 2500, Qt::AlignLeft},
        {kAdmitted, QStringLiteral("Admision Date/Time     "), 4000, Qt::AlignLeft},
        {kDischargedKey, QStringLiteral("Discharged Date/Time "), 4000, Qt::AlignLeft},
        {kRoom, QStringLiteral("Room No."), 1000, Qt::AlignLeft},
    };
    return table;
}

// Centres text around column 40. For a 16-character line, half is 8 and the indent is 32. For 15
// characters, half 7 is odd, so it becomes 8 and the indent is 32. For 13 characters, half 6 stays
// and the indent is 34. A line of 80 or more characters gets 0.
int ClinicalSummaryTab::TitleIndent(const QString &text)
{
    const int length = int(TrimBlanks(text).size());
    int half = length / 2;
    if (length % 2 && half % 2) // an odd length ends in a half: it goes to the even neighbour
        ++half;
    return qMax(0, 40 - half);
}

QVariantList ClinicalSummaryTab::ReportValues(const QString &idNum)
{
    // The trimmed admission number and the first address line, in the order the report takes them.
    return {TrimBlanks(idNum), gAddress1};
}

ClinicalSummaryTab::ClinicalSummaryTab(QLineEdit *txtId, QLineEdit *txtPno, QProgressBar *meter, QWidget *parent)
    : QWidget(parent), m_txtId(txtId), m_txtPno(txtPno), m_meter(meter)
{
    setObjectName(QStringLiteral("ClinicalSummaryTab"));
    substituteFaces();

    auto *personal = new QGroupBox(this);
    personal->setObjectName(QStringLiteral("fraPersonalInformation"));
    // The list's columns are wide: the personal information takes only the room it needs.
    personal->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *info = new QGridLayout(personal);
    info->setVerticalSpacing(2);
    auto makeLabel = [this](int i, QWidget *owner, const QString &text) {
        lblClinHEad[i] = new QLabel(text, owner);
        lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad_%1").arg(i));
        return lblClinHEad[i];
    };
    QLabel *caption = makeLabel(0, personal, QStringLiteral("PERSONAL INFORMATION"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    info->addWidget(caption, 0, 0, 1, 2);
    // The labels are lblClinHEad 1 to 8, one per row. Each value label takes the number listed
    // beside its text, and LoadClinicalSummary fills these value labels by number. Index 10 is the
    // summary caption made below, so the sets don't overlap.
    const std::pair<int, const char *> rows[] = {{9, "ADDRESS :"},    {12, "BIRTH PLACE :"}, {13, "NATIONALITY :"},
                                                 {14, "RELIGION :"},  {15, "CIVIL STATUS :"}, {16, "SPOUSE :"},
                                                 {17, "FATHER :"},    {18, "MOTHER :"}};
    int r = 1;
    for (const auto &[value, text] : rows) {
        info->addWidget(makeLabel(r, personal, QLatin1String(text)), r, 0, Qt::AlignTop);
        QLabel *v = makeLabel(value, personal, QString());
        v->setWordWrap(true);
        v->setMinimumWidth(220);
        info->addWidget(v, r, 1);
        ++r;
    }
    info->setColumnStretch(1, 1);
    info->setRowStretch(r, 1);

    auto *listFrame = new QGroupBox(this);
    listFrame->setObjectName(QStringLiteral("fraConfinements"));
    auto *listLayout = new QVBoxLayout(listFrame);
    mshflexClin = new ui::FlexGrid(listFrame);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    mshflexClin->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    ListColumns().apply(*mshflexClin);
    listLayout->addWidget(mshflexClin);

    auto *top = new QHBoxLayout;
    top->addWidget(personal);
    top->addWidget(listFrame, 1);

    makeLabel(10, this, QStringLiteral("Clinical Summary"))->setStyleSheet(QStringLiteral("font-weight: bold"));
    rtbClinical = ui::plainMemo(this, "rtbClinical");
    rtbClinical->setReadOnly(true);
    rtbClinical->setLineWrapMode(QPlainTextEdit::NoWrap);

    cmdClinicalOption[1] = ui::button(this, "cmdClinicalOption_1", QStringLiteral("Print"));
    cmdClinicalOption[0] = ui::button(this, "cmdClinicalOption_0", QStringLiteral("Refresh"));
    cmdClinical_0 = ui::button(this, "cmdClinical_0", QStringLiteral("&View"));
    cmdViewSummary = ui::button(this, "cmdViewSummary", QStringLiteral("View Clinical Summary"));
    // Print stays off until a grid click stores SelectedSummaryIdNum.
    cmdClinicalOption[1]->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClinicalOption[1]);
    buttons->addWidget(cmdClinicalOption[0]);
    buttons->addWidget(cmdClinical_0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(lblClinHEad[10]);
    layout->addWidget(rtbClinical, 3);
    layout->addLayout(buttons);

    connect(cmdClinical_0, &QPushButton::clicked, this, [this] { cmdClinical_Click(0); });
    connect(cmdClinicalOption[0], &QPushButton::clicked, this, [this] { cmdClinicalOption_Click(0); });
    connect(cmdClinicalOption[1], &QPushButton::clicked, this, [this] { cmdClinicalOption_Click(1); });
    connect(mshflexClin, &ui::FlexGrid::Click, this, [this] { mshflexClin_Click(); });
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] { cmdViewSummary_Click(); });
}

void ClinicalSummaryTab::setMeter(int position, int count)
{
    // Skipped with no meter, or with a zero count, which would divide by zero. Record 5 of 8 gives
    // 63.
    if (m_meter && count > 0)
        m_meter->setValue(qRound(100.0 * position / count));
}

void ClinicalSummaryTab::LoadClinicalSummary()
{
    rtbClinical->clear();
    // A new list: the confinement clicked in the old one is gone.
    cmdClinicalOption[1]->setEnabled(false);
    mshflexClin->Clear();
    mshflexClin->setRows(2);
    ListColumns().apply(*mshflexClin);

    components::clsPatientSearch &search = patientSearch();
    const QString idNum = TrimBlanks(m_txtId->text());
    // Starts from the search's admission patient. An out-patient chart switches to the out-patient
    // record, opening it only when a different visit is loaded.
    components::PatientRecord *p = &search.Admission.Patient;
    if (outPatientVisit(idNum)) {
        components::OutPatientRecord &visit = *search.PatientClass.clsOutPatient;
        // The header reads an out-patient chart into the admission: the visit is opened
        // here so that its patient is the chart's.
        if (TrimBlanks(visit.IDNumber) != idNum)
            visit.OpenOutPatient(idNum, m_txtPno->text());
        p = &visit.Patient;
    }
    // Refreshed before any label reads its fields.
    p->Refresh();
    lblClinHEad[9]->setText(TrimBlanks(p->Address.CompleteAddress()));
    lblClinHEad[12]->setText(p->BirthPlace);
    lblClinHEad[13]->setText(p->Nationality.Description);
    lblClinHEad[14]->setText(p->Religion.Description);
    lblClinHEad[15]->setText(p->CivilStatus.Description);
    lblClinHEad[16]->setText(p->SpouseName);
    lblClinHEad[17]->setText(p->FatherName);
    lblClinHEad[18]->setText(p->MotherName);

    // Uses the admission date of the search's admission even for an out-patient chart. A read
    // error reaches the caller; the Refresh button catches it.
    db::Recordset rs = ReadConfinementPeriods(m_txtPno->text(), search.Admission.AdmissionDate);
    const ui::ColumnTable &columns = ListColumns();
    // The grid and View are enabled only when at least one period exists.
    const bool any = !rs.IsEOF();
    mshflexClin->setEnabled(any);
    cmdClinical_0->setEnabled(any);
    while (!rs.IsEOF()) {
        // Records start at position 1, so the meter reaches 100 on the last record.
        setMeter(rs.AbsolutePosition(), rs.RecordCount());
        int row = 1;
        // The first record fills the blank row 1, and each later one appends a row. A row whose
        // first column was left empty is therefore overwritten by the next record.
        if (!mshflexClin->TextMatrix(1, 1).isEmpty()) {
            mshflexClin->AddItem(QString());
            row = mshflexClin->Rows() - 1;
        }
        for (const char *key : {kIdNum, kAdmitted, kDischargedKey, kRoom})
            columns.setText(*mshflexClin, row, key, rs[QLatin1String(key)].text());
        rs.MoveNext();
    }
    rs.Close();
}

// Pieces of one style in a row go in as one insert: a thousand medicine lines are one run.
void ClinicalSummaryTab::write(const QString &text, const RunStyle &s)
{
    // A different style object closes the current run before this text starts the next one.
    if (&s != m_runStyle) {
        flushRun();
        m_runStyle = &s;
    }
    m_run += text;
}

void ClinicalSummaryTab::flushRun()
{
    // The run is dropped, not kept, when it is empty, when it has no style, or when there is no
    // writer outside a SummaryBlock.
    if (!m_run.isEmpty() && m_runStyle && !m_writer.isNull()) {
        const RunStyle &s = *m_runStyle;
        m_writer.insertText(m_run, ClinicalTextFormat(qint16(s.size), QLatin1String(s.font), ui::toQColor(s.colour), s.bold));
    }
    m_run.clear();
    m_runStyle = nullptr;
}

void ClinicalSummaryTab::writeTitle()
{
    // A blank line, then the company and first address line centred by TitleIndent. "Clinical
    // Summary" follows 62 blanks (70 − 8), centring the 16-character title around column 70.
    write(kCrLf, kSpacer);
    for (const QString &line : {gCompany, gAddress1})
        write(blanks(TitleIndent(line)) + TrimBlanks(line) + kCrLf, kTitleLine);
    write(blanks(70 - 16 / 2) + QStringLiteral("Clinical Summary") + kCrLf, kTitle);
    write(kCrLf, kSpacer);
}

// Returns false before writing anything when the visit can't be opened or the admission can't be
// validated.
bool ClinicalSummaryTab::writePatient(const QString &chosen, int row)
{
    components::clsPatientSearch &search = patientSearch();
    const bool outPatient = outPatientVisit(chosen);
    Visit v;
    if (outPatient) {
        components::OutPatientRecord &visit = *search.PatientClass.clsOutPatient;
        if (!visit.OpenOutPatient(chosen, m_txtPno->text()))
            return false;
        v = visitOf(visit);
    } else {
        if (!search.ValidateAdmission(chosen))
            return false;
        v = visitOf(search.Admission);
    }
    const components::PatientRecord &p = *v.patient;
    const QString sex = p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
    const QString space = QStringLiteral(" ");
    // Three rows of six cells each: a label, a value padded to 15, a label, a value padded to 10,
    // a label and an unpadded value. The loop alternates label and value styles, with single
    // spaces between them.
    const std::array<std::array<QString, 6>, 3> lines{{
        {QStringLiteral("Lastname   :"), fit(p.Lastname, 15), QStringLiteral("Age         :"), fit(v.age, 10),
         QStringLiteral("Admission Number :"), v.idNumber},
        {QStringLiteral("Firstname  :"), fit(p.FirstName, 15), QStringLiteral("Sex         :"), fit(sex, 10),
         QStringLiteral("Hospital Number  :"), v.hospitalNumber},
        {QStringLiteral("Middlename :"), fit(p.MiddleName, 15), QStringLiteral("Civil Status:"), fit(p.CivilStatus.Description, 10),
         QStringLiteral("Room/Ward Number :"), v.room},
    }};
    for (const auto &l : lines) {
        write(l[0], kLabel);
        write(space + l[1], kValue);
        write(space + l[2], kLabel);
        write(space + l[3], kValue);
        write(space + l[4], kLabel);
        write(space + l[5] + kCrLf, kValue);
    }
    write(QStringLiteral("Birthdate  :"), kLabel);
    write(space + dateAsText(p.BirthDate) + kCrLf, kValue);

    write(QString(57, u'_') + kCrLf, kRule);
    write(kCrLf, kSpacer);
    const ui::ColumnTable &columns = ListColumns();
    const QString mmddyyyy = QStringLiteral("mm/dd/yyyy");
    // The two dates come from the grid row, cut to the date alone; the other fields come from the
    // opened visit.
    const std::pair<const char *, QString> data[] = {
        {"Date Admitted        :", ui::reformatDate(columns.text(*mshflexClin, row, kAdmitted), mmddyyyy)},
        {"Date Discharged      :", ui::reformatDate(columns.text(*mshflexClin, row, kDischargedKey), mmddyyyy)},
        {"Attending Physician  :", v.attending},
        {"Admitting Doctor     :", v.admitting},
        {"Admitting Diagnosis  :", v.admittingDiagnosis},
        {"Chief Complaints     :", v.complaint},
        {"Final Diagnosis      :", v.finalDiagnosis},
    };
    for (const auto &[label, value] : data) {
        write(QLatin1String(label), kDataLabel);
        write(blanks(5) + value + kCrLf, kDataValue);
    }
    write(kCrLf, kGap);
    return true;
}

void ClinicalSummaryTab::writeMedications(const QString &chosen)
{
    // The heading and column header appear only when medications exist. The line break after them
    // is written either way.
    db::Recordset rs = ReadConfinementResults(chosen, ConfinementResultKind::Medications);
    if (!rs.IsEOF()) {
        write(QStringLiteral("Medications :") + kCrLf, kHeading);
        write(blanks(7) + fit(QStringLiteral("Rx Date"), 14) + blanks(3) + fit(QStringLiteral("Brand Name"), 45) + blanks(5)
                  + fit(QStringLiteral("Dosage"), 25) + blanks(5) + fit(QStringLiteral("Qty"), 5),
              kColumns);
    }
    write(kCrLf, kHeading);
    // a thousand lines: the columns are found once, and each piece goes straight into the run
    const int date = rs.fieldIndex(QStringLiteral("TransDate")), drug = rs.fieldIndex(QStringLiteral("Drug Name")),
              dosage = rs.fieldIndex(QStringLiteral("Dosage")), quantity = rs.fieldIndex(QStringLiteral("Quantity"));
    const QString gap3 = blanks(3), gap5 = blanks(5), end = blanks(2) + kCrLf;
    while (!rs.IsEOF()) {
        setMeter(rs.AbsolutePosition(), rs.RecordCount());
        // A record with no transaction date writes nothing.
        if (!rs[date].isNull()) {
            for (const QString &piece : {fit(rs[date].text(), 14), gap3, fit(rs[drug].text(), 45), gap5, fit(rs[dosage].text(), 25),
                                         gap5, fit(rs[quantity].text(), 5), end})
                write(piece, kColumns);
        }
        rs.MoveNext();
    }
    rs.Close();
    write(kCrLf, kGap);
}

void ClinicalSummaryTab::writeExaminations(const QString &chosen, const QString &kind, const QString &heading, bool gapAfter)
{
    // Each examination writes three lines: its name and date indented by 10, the interpretation,
    // and a blank line. The last section passes gapAfter false, so nothing follows it.
    db::Recordset rs = ReadConfinementResults(chosen, kind);
    if (!rs.IsEOF())
        write(heading + kCrLf, kHeading);
    while (!rs.IsEOF()) {
        setMeter(rs.AbsolutePosition(), rs.RecordCount());
        write(blanks(10) + rs["Examination"].text() + u' ' + rs["Exam. Date"].text() + kCrLf, kExamLine);
        write(rs["Interpretation"].text() + kCrLf, kExamText);
        write(kCrLf, kExamText);
        rs.MoveNext();
    }
    rs.Close();
    if (gapAfter)
        write(kCrLf, kGap);
}

void ClinicalSummaryTab::cmdClinical_Click(int)
{
    // The SummaryBlock is made inside the try, so its destructor shows the text written so far
    // before the catch reports the error.
    rtbClinical->clear();
    const int row = mshflexClin->Row();
    const QString chosen = ListColumns().text(*mshflexClin, row, kIdNum);
    try {
        const SummaryBlock block(m_writer, *rtbClinical, [this] { flushRun(); });
        writeTitle();
        writePatient(chosen, row);
        writeMedications(chosen);
        writeExaminations(chosen, ConfinementResultKind::Xray, QStringLiteral("Xray Examinations :"), true);
        writeExaminations(chosen, ConfinementResultKind::Ultrasound, QStringLiteral("Ultrasound Examinations :"), true);
        writeExaminations(chosen, ConfinementResultKind::CTScan, QStringLiteral("CT-Scan Examinations :"), false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Runs after both success and failure, because the steps above may already have loaded the
    // chosen confinement.
    restoreChartAdmission(chosen);
}

// Viewing another confinement loads it into the patient component, which every other window
// reads as the chart's admission (its cash-basis flags, room class and account): it goes
// back to the chart's own.
void ClinicalSummaryTab::restoreChartAdmission(const QString &chosen)
{
    // Nothing to undo when the chosen confinement is the chart's own, or when there is no global
    // search. A chosen admission revalidates the chart's id. A chosen out-patient visit reopens
    // the chart's visit only when the chart's id is itself an out-patient one.
    const QString idNum = TrimBlanks(m_txtId->text());
    if (TrimBlanks(chosen) == idNum || !gPatientSearch)
        return;
    try {
        if (!outPatientVisit(chosen))
            gPatientSearch->ValidateAdmission(idNum);
        else if (outPatientVisit(idNum))
            gPatientSearch->PatientClass.clsOutPatient->OpenOutPatient(idNum, m_txtPno->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void ClinicalSummaryTab::preview(const QString &idNum)
{
    OpenReport(ReportFile(QStringLiteral("Clinical_Summary.RPT")), ReportValues(idNum));
    ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
}

void ClinicalSummaryTab::cmdClinicalOption_Click(int index)
{
    try {
        // Refresh reloads and Print previews the clicked confinement. Either way Print turns off
        // afterwards, so printing again needs a new grid click.
        if (index == 0)
            LoadClinicalSummary();
        else
            preview(SelectedSummaryIdNum);
        cmdClinicalOption[1]->setEnabled(false);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void ClinicalSummaryTab::mshflexClin_Click()
{
    // Stores the current row's admission number, which Print previews later.
    SelectedSummaryIdNum = ListColumns().text(*mshflexClin, mshflexClin->Row(), kIdNum);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummaryTab::cmdViewSummary_Click()
{
    try {
        // Passes the header text untrimmed; ReportValues trims it.
        preview(m_txtId->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
