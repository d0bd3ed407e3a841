/*
 * A dialog where a nurse enters an admission's clinical assessment lines in an entry grid, and
 * works with the assessments already entered in a list below it. The window hosts a ui::EntryGrid
 * that drives typing and navigation. The grid asks back through the overrides here about locked
 * columns, the editable range, duplicates, row removal and the row limit, while an
 * AssessmentCellEditor handles Enter per column. ShowAssessmentClinical fixes the order of calls:
 * Form_Load lays out the grid and reads the hospital settings, Open fills the header and
 * department list and keeps the admission, and the list is loaded before exec.
 */
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/EntryFormParts.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/HeaderBoxes.h"
#include "billing/GridNumbers.h"
#include "billing/assessment/AssessmentCellEditor.h"
#include "billing/assessment/AssessmentEntryData.h"
#include "billing/cdf/frmCdfViewing.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Grid column indices matching the order in columns(). Columns 7 to 10 are the width-1 hidden
// columns, and 11 (PSIFlag) through 17 (FixRate) are the zero-width data columns.
enum { FirstUnused = 7, PSIFlag = 11, FixRate = 17 };

} // namespace

// The entry order must match the index constants above and the Dept, Description, Quantity,
// UnitPrice and Amount indices the layout sizes.
const ui::ColumnTable &frmAssessmentClinical::columns()
{
    // widths are worked out by layOutEntryGrid from the headings
    static const ui::ColumnTable table{
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Dept", QStringLiteral("Dept.Code"), 0, Qt::AlignLeft},
        {"Item", QStringLiteral("Item Code"), 0, Qt::AlignLeft},
        {"Description", QStringLiteral(" Item   Description    "), 0, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Quantity "), 1000, Qt::AlignLeft},
        {"UnitPrice", QStringLiteral("Unit Price"), 1000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount "), 1000, Qt::AlignLeft},
        {"Unused7", QString(), 1, {}},
        {"Unused8", QString(), 1, {}},
        {"Unused9", QString(), 1, {}},
        {"StatHoliday", QString(), 1, {}}, // the row's own "Is it Stat/Holiday?" answer
        {"PSIFlag", QString(), 0, {}},
        {"InitialReading", QString(), 0, {}},
        {"LastReading", QString(), 0, {}},
        {"TankNum", QString(), 0, {}},
        {"SpecimenID", QString(), 0, {}},
        {"Remarks", QString(), 0, {}},
        {"FixRate", QString(), 0, {}},
    };
    return table;
}

frmAssessmentClinical::frmAssessmentClinical(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Departments"));
    // Convert twips to pixels for this widget, one helper per axis. Every fixed size below uses
    // them.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    const HeaderBoxSpec boxes[] = {
        {txtPatient, "txtPatient", "Patient Name"},        {txtId, "txtId", "Admission#"},
        {txtPno, "txtPno", "Hospital#"},                   {txtRoom, "txtRoom", "Room #"},
        {txtDob, "txtDob", "Birthdate"},                   {txtAge, "txtAge", "Age"},
        {txtSex, "txtSex", "Sex"},                         {txtStatus, "txtStatus", "Status"},
        {txtAdiet, "txtAdiet", "Diet"},                    {txtBloodType, "txtBloodType", "B.T."},
        {txtDateAdmitted, "txtDateAdmitted", "ADM. Date"}, {txtDateDischarged, "txtDateDischarged", "DCR. Date"},
        {txtDiagnosis, "txtDiagnosis", "Diag."},           {txtDoctor1, "txtDoctor1", "Admitting Dr.:"},
        {txtDoctor2, "txtDoctor2", "Attending Dr.:"},      {txtDoctor3, "txtDoctor3", "Attending Dr.:"},
    };
    QWidget *header = buildHeaderBoxes(this, boxes);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumSize(x(11000), y(3000));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    QGroupBox *departments = BuildDepartmentList(this, lvwDepartments, mshflexEntry, txtEntry, 2600);
    QGroupBox *message = BuildMessageFrame(this, lblMessage);

    // Command1 indices: 0 Save, 1 Ignore, 2 Exit, 3 Refresh, 4 Delete, wired in that order further
    // down.
    const char *names[5] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Command1_4"};
    const QString captions[5] = {QStringLiteral("&Save"), QStringLiteral("&Ignore"), QStringLiteral("E&xit"),
                                 QStringLiteral("&Refresh"), QStringLiteral("&Delete")};
    auto *commands = new QHBoxLayout;
    commands->addWidget(message, 1);
    commands->addWidget(lblDeptCode);
    for (int i = 0; i < 5; ++i) {
        Command1[i] = ui::button(this, names[i], captions[i]);
        Command1[i]->setAutoDefault(false);
        commands->addWidget(Command1[i]);
    }

    fraList = new QGroupBox(QStringLiteral("List of Assessments Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    MSHFlexList = new ui::FlexGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    MSHFlexList->setMinimumHeight(y(1800));
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys "
                                        "to choose and then press the Enter Key or Double Click the Assessment.."),
                         fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    cmdOption[0] = ui::button(fraList, "cmdOption_0", QStringLiteral("Reprint"));
    cmdOption[1] = ui::button(fraList, "cmdOption_1", QStringLiteral("Revoke"));
    cmdCDF = ui::button(fraList, "cmdCDF", QStringLiteral("CDF"));
    for (QPushButton *b : {cmdOption[0], cmdOption[1], cmdCDF}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }
    txtMessage->setMinimumWidth(x(3000));
    txtMessage->setMaximumWidth(x(4000));
    auto *listArea = new QGridLayout;
    listArea->addWidget(MSHFlexList, 0, 0);
    listArea->addWidget(txtMessage, 0, 0, Qt::AlignCenter); // over the empty list
    listArea->addWidget(lblNote, 1, 0);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addWidget(cmdCDF);
    listButtons->addStretch();
    auto *listLayout = new QHBoxLayout(fraList);
    listLayout->addLayout(listArea, 1);
    listLayout->addLayout(listButtons);

    layOutEntryWindow(this, header, mshflexEntry, departments, commands, fraList);
    resize(x(18000), y(10500)); // the whole header and every visible column readable

    ui::EntryGrid::Setup setup = ChargeEntrySetup({
        {"Dept", 3, false, QStringLiteral("Enter Department Code.")},
        {"Item", 8, false, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key")},
        {"Description", 35, false, {}},
        {"Quantity", 0, true, QStringLiteral("Enter quantity to charge.")},
        {"UnitPrice", 0, true, QStringLiteral("Enter unit price.")},
        {"Amount", 0, false, QStringLiteral("Enter total amount to charge.")},
    }, kFirstHiddenCol, Amount);
    // The dialog passes itself as the grid's host, so the overrides below answer the grid's
    // questions. The cell editor is built on the same window.
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, columns(), *this, std::move(setup));
    m_editor = std::make_unique<AssessmentCellEditor>(*this);

    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveAssessmentLines(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { IgnoreLines(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { ExitForm(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { LoadAssessmentList(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { DeleteLine(); });
    // Each list pick is kept under a key of assessment number, department and item joined by '/',
    // e.g. "NU57/LB/X1". PrepareAssessmentReprint takes the first piece of that key as the number.
    m_picked = new ui::KeptSelection(*MSHFlexList, [this](int row) {
        return listCell(row, "AssessNum").trimmed() + u'/' + listCell(row, "Dept").trimmed() + u'/' + listCell(row, "ItemID").trimmed();
    });
    connect(MSHFlexList, &ui::FlexGrid::Picked, this, [this] { listRowClicked(); });
    // Double-clicking a list row starts the same Revoke as the button.
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { Revoke(); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { Reprint(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { Revoke(); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        frmCdfViewing figures(this);
        figures.exec();
    });
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

void frmAssessmentClinical::Open(const ChargeWindowSetup &setup)
{
    fillEntryWindow(*this, *lvwDepartments, *lblDeptCode, setup);
    m_admission = setup.admission;
}

bool frmAssessmentClinical::Form_Load()
{
    // Any exception, a settings failure included, shows the notice and returns false, so
    // ShowAssessmentClinical never opens the window.
    try {
        gPrintTableCleared = false;
        txtEntry->clear();
        // The professional-fee cache is emptied, so each department is asked again in this
        // session.
        m_professionalFee.clear();
        layOutEntryGrid();
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmAssessmentClinical::layOutEntryGrid()
{
    LockedColumns.clear();
    m_entry->Reset();
    // the headings size the first columns, as the layout string always did
    mshflexEntry->setFormatString(columns().layout());
    // Column 0 and the two code columns are derived from the width that the heading layout gave
    // Description. With 2100 there, w0 is 750 and each code column is 1200.
    const int w0 = mshflexEntry->ColWidth(Description) / 3 + 50;
    mshflexEntry->setColWidth(0, w0);
    mshflexEntry->setColWidth(Dept, 2 * w0 - 300);
    mshflexEntry->setColWidth(Dept + 1, 2 * w0 - 300);
    mshflexEntry->setColWidth(Quantity, 1000);
    // Description becomes four Quantity widths, which is 4000 after the line above.
    mshflexEntry->setColWidth(Description, 4 * mshflexEntry->ColWidth(Quantity));
    // the amount columns follow the settings just read
    QString error;
    // The settings are read before the price columns are sized with gIsShowAmount. A failed read
    // throws with the returned error text, and Form_Load's catch shows it.
    if (!LoadHospitalSettings(SharedConnection(), &error))
        throw db::DbError(db::DbError::General, error);
    mshflexEntry->setColWidth(UnitPrice, gIsShowAmount ? 1000 : 0);
    mshflexEntry->setColWidth(Amount, gIsShowAmount ? 1000 : 0);
    // Columns 7 to 10 get width 1 and columns 11 to 17 width 0, which keeps the carried data out
    // of sight.
    for (int c = FirstUnused; c < PSIFlag; ++c)
        mshflexEntry->setColWidth(c, 1);
    for (int c = PSIFlag; c <= FixRate; ++c)
        mshflexEntry->setColWidth(c, 0);
    // Editing starts on row 1 in the Dept column, with the text box limited to that column's
    // length.
    mshflexEntry->setRow(1);
    mshflexEntry->setCol(Dept);
    txtEntry->setMaxLength(m_entry->MaxLength(Dept));
    m_entry->EnterCell();
}

QString frmAssessmentClinical::cell(int row, const char *key) const
{
    return columns().text(*mshflexEntry, row, key);
}

void frmAssessmentClinical::setCell(int row, const char *key, const QString &text)
{
    columns().setText(*mshflexEntry, row, key, text);
}

bool frmAssessmentClinical::IsProfessionalFee(const QString &departmentCode) const
{
    const QString code = departmentCode.trimmed();
    if (code.isEmpty())
        return false;
    // Each trimmed code is looked up once per load. An empty code answers false and is never
    // cached.
    auto known = m_professionalFee.constFind(code);
    if (known != m_professionalFee.constEnd())
        return *known;
    const bool fee = IsProfessionalFeeDepartment(code);
    m_professionalFee.insert(code, fee);
    return fee;
}

bool frmAssessmentClinical::IsPriceOpen(int row) const
{
    // Unit price is editable depending on whether the row's department is a professional fee and
    // on its hidden FixRate cell.
    return IsUnitPriceOpen(IsProfessionalFee(cell(row, "Dept")), cell(row, "FixRate"));
}

int frmAssessmentClinical::LastColumnOf(int row) const
{
    return EntryLocks::LastEditable(gIsShowAmount, IsPriceOpen(row));
}

bool frmAssessmentClinical::IsLockedColumn(int col) const
{
    // Asks for the current row, so the same column can be locked on one row and open on another.
    return LockedColumns.IsLocked(col, IsPriceOpen(mshflexEntry->Row()));
}

bool frmAssessmentClinical::CanEnterCell()
{
    // Each cell entry locks Description and Amount again before allowing it.
    LockedColumns.lockDescriptionAndAmount();
    return true;
}

bool frmAssessmentClinical::TakesEditor(int row, int col) const
{
    // Only columns 0 to 6 take the editor, and the columns after Description take it only once the
    // row has a description.
    return col < FirstUnused && !(col > Description && cell(row, "Description").isEmpty());
}

bool frmAssessmentClinical::IsEntryRowComplete(int row) const
{
    return IsCompleteLine(EntryLineOf(*mshflexEntry, columns(), row));
}

bool frmAssessmentClinical::IsListedDepartment(const QString &code) const
{
    return ::IsListedDepartment(*lvwDepartments, code);
}

bool frmAssessmentClinical::IsDuplicateEntryItem(const QString &code) const
{
    // every other row, the last one too: an item is never assessed twice on one slip
    const int current = mshflexEntry->Row();
    const QString dept = cell(current, "Dept").trimmed();
    // Rows match on the trimmed department and item together, so the same item under another
    // department is allowed.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != current && cell(r, "Dept").trimmed() == dept && cell(r, "Item").trimmed() == code.trimmed())
            return true;
    return false;
}

void frmAssessmentClinical::RemoveEntryRow(int row)
{
    // Row 1 is never removed. Its cells are cleared instead, so the grid keeps one line under the
    // heading.
    if (row == 1) {
        for (int c = 0; c < mshflexEntry->Cols(); ++c)
            mshflexEntry->setTextMatrix(1, c, QString());
    } else if (mshflexEntry->Rows() > 2) {
        mshflexEntry->RemoveItem(2);
        m_entry->setRowCounter(m_entry->RowCounter() - 1);
    }
    // In both cases focus goes to the Dept cell of the last row.
    m_entry->Go(mshflexEntry->Rows() - 1, Dept);
}

void frmAssessmentClinical::DeleteRow()
{
    const int row = mshflexEntry->Row();
    // The first line is cleared through RemoveEntryRow(1) rather than removed.
    if (row <= 1) {
        RemoveEntryRow(1);
        return;
    }
    mshflexEntry->RemoveItem(row);
    m_entry->setRowCounter(m_entry->RowCounter() - 1);
    m_entry->Go(mshflexEntry->Rows() - 1, Dept);
}

bool frmAssessmentClinical::EnterStep(int col)
{
    return m_editor->Enter(col);
}

int frmAssessmentClinical::LastEditableColumn() const
{
    return LastColumnOf(mshflexEntry->Row());
}

bool frmAssessmentClinical::AddsRowAfterEnter(int col) const
{
    // Enter adds a row only from a visible column, one before kFirstHiddenCol.
    return col < kFirstHiddenCol;
}

bool frmAssessmentClinical::MayAddRow() const
{
    // the row count holds the heading, so the limit is the number of lines
    return gAssessmentMaxItems == 0 || mshflexEntry->Rows() <= gAssessmentMaxItems;
}

bool frmAssessmentClinical::CanMoveTo(int targetRow, int col) const
{
    // Unit price is closed unless the row's price is open. Any column after Dept needs a
    // department, and any column after Description needs a description.
    if (col == UnitPrice && !IsPriceOpen(targetRow))
        return false;
    if (col > Dept && cell(targetRow, "Dept").isEmpty())
        return false;
    return !(col > Description && cell(targetRow, "Description").isEmpty());
}

int frmAssessmentClinical::FilterChar(int ascii) const
{
    return components::clsKeyPress::AllUppers(ascii);
}

void frmAssessmentClinical::ReportFailure(const std::exception &e)
{
    // NotANumber refusals show their own message in a plain information box. Every other exception
    // gets the error notice.
    if (const auto *refused = dynamic_cast<const NotANumber *>(&e)) {
        ui::MsgBox(refused->message(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    ShowErrorNotice(e);
}

void frmAssessmentClinical::closeEvent(QCloseEvent *e)
{
    // a dialog's close rejects it: the typed lines go only when the nurse said so
    if (!m_leave.mayClose())
        return e->ignore();
    ui::Dialog::closeEvent(e);
}

void ShowAssessmentClinical(const ChargeWindowSetup &setup)
{
    // The dialog lives on the stack, and exec blocks until it is closed.
    frmAssessmentClinical f;
    if (!f.Form_Load())
        return;
    f.Open(setup);
    // read at opening and after each write; a dialog closed over the form keeps the nurse's pick
    f.LoadAssessmentList();
    f.exec();
}
