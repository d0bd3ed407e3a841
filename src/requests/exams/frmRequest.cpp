/*
 * Implements the request entry dialog. The constructor builds the grid, the editor box and the
 * buttons, and hands them to a ui::EntryGrid. The EntryGrid then calls back through
 * EntryGridWindow: EnterStep on each Enter, ExcemptCol to skip columns, BeforeMovingKey before a
 * key and ReportFailure after a failed one. The code step looks the exam up, prices and checks it,
 * then fills the row's hidden columns from the remarks dialog's globals. SkipColumns holds the
 * columns the editor never stops on, and Form_Load, Form_Activate and lookUp rewrite it as the
 * department and exam allow. Accept passes each coded row and the hidden profile list to the
 * chart's hooks.
 */
#include "requests/exams/frmRequest.h"
#include "foundation/state/ClientRules.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/exams/frmRemarks.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/exams/ExamEntryData.h"
#include "requests/exams/ExamLookUp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Column numbers the steps dispatch on; cells are read and written by key.
enum Col { Code = 1, Description = 2, Quantity = 3, Stat = 6, Remarks = 7, Reason = 13, Spare = 14 };

// The error notice with the step that failed.
void failed(const char *source, const std::exception &e)
{
    // A DbError contributes its description and any other exception its what() text; the step name
    // follows in parentheses, as in "... (FrmRequest_txtEntry)".
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    ShowErrorNotice((dbError ? dbError->description() : QString::fromUtf8(e.what())) + QStringLiteral(" (")
                    + QLatin1String(source) + u')');
}

// The match is exact and case-sensitive with no trimming, so callers trim the department first; an
// empty list gives false.
bool oneOf(const QString &department, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (department == QLatin1String(c))
            return true;
    return false;
}

} // namespace

const ui::ColumnTable &frmRequest::columns()
{
    // W is the grid's 11295 twips divided by 13
    constexpr int W = 869;
    // The order of the entries fixes the column numbers: CODE 1, QTY 3, STAT 6, REMARKS 7, REASON
    // 13, SPARE 14, UNITPRICE 15. These must stay in step with the Col enum. Widths are in twips,
    // and a width of 0 or 1 keeps a column out of sight while its cells still hold data.
    static const ui::ColumnTable table{
        {"Number", QStringLiteral(" "), 1, {}},
        {"CODE", QStringLiteral("CODE"), W, Qt::AlignLeft},
        {"DESCRIPTION", QStringLiteral("DESCRIPTION                                      "), 4000 + 1, Qt::AlignLeft},
        {"QTY", QStringLiteral("QTY"), W, Qt::AlignLeft},
        {"AMOUNT", QStringLiteral("AMOUNT"), 1, Qt::AlignLeft},
        {"SECTION", QStringLiteral("SECTION"), W + 200, Qt::AlignLeft},
        {"STAT", QStringLiteral("STAT"), W, {}},
        {"REMARKS", QStringLiteral("REMARKS"), W + 2650, Qt::AlignLeft},
        {"SPECIMEN", QString(), 0, {}},
        {"TRANSPLANT", QString(), 0, {}},
        {"DIALYSIS", QString(), 0, {}},
        {"AMPICKUP", QString(), 0, {}},
        {"PORTABLE", QString(), 0, {}},
        {"REASON", QStringLiteral("REASON"), W + 2650, Qt::AlignLeft},
        {"SPARE", QString(), 0, {}},
        {"UNITPRICE", QString(), 0, {}},
    };
    return table;
}

frmRequest::frmRequest(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmRequest"));
    // Converts twips to pixels for this widget, so the sizes below follow the screen's resolution.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    fraReq = new QGroupBox(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    mshflexEntry = new ui::FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setFixedSize(x(11295), y(3600));
    auto *reqLayout = new QVBoxLayout(fraReq);
    reqLayout->addWidget(mshflexEntry);

    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    QFont bold(QStringLiteral("Arial"), 9);
    bold.setBold(true);
    txtEntry->setFont(bold);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumHeight(y(500));
    auto *messageLayout = new QVBoxLayout(fraMessage);
    messageLayout->addWidget(lblMessage);

    // None of the three buttons is auto-default, so Enter typed into the entry box is left to the
    // entry steps rather than pressing a button.
    const char *names[3] = {"cmdOption_0", "cmdOption_1", "cmdOption_2"};
    const QString captions[3] = {QStringLiteral("&Accept"), QStringLiteral("&Exit"), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = ui::button(this, names[i], captions[i]);
        cmdOption[i]->setFixedSize(x(1300), y(500));
        cmdOption[i]->setAutoDefault(false);
    }
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->hide();
    mshflexProfileList = new ui::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[2]);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraReq);
    layout->addWidget(fraMessage);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOption[0], &QPushButton::clicked, this, &frmRequest::cmdAccept_Click);
    // Exit only rejects, so nothing entered reaches the chart.
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOption[2], &QPushButton::clicked, this, &frmRequest::cmdDelete_Click);

    ui::EntryGrid::Setup setup;
    // The maximum lengths here repeat EntryMaxLength from column 1 on, and the prompts are shown
    // in lblMessage.
    setup.columns = {
        {"CODE", 10, false,
         QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.")},
        // a blank prompt: the code's prompt does not stay over the quantity
        {"DESCRIPTION", 45, false, QStringLiteral(" ")},
        {"QTY", 2, true, QStringLiteral(" ")},
        {"AMOUNT", 6, false, QStringLiteral(" ")},
        {"SECTION", 3, false, QStringLiteral(" ")},
        {"STAT", 1, false, QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.")},
        {"REMARKS", 100, false, QStringLiteral("Type additional remarks.")},
    };
    // Both bounds are the REMARKS column, the same as LastEditableColumn's 7.
    setup.endBound = Remarks;
    setup.leaveBound = Remarks;
    setup.offsets = {25, 25, -20};
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, columns(), *this, std::move(setup));
    // A failing load shows the notice, but the dialog is still built and can be shown.
    try {
        Form_Load();
    } catch (const std::exception &e) {
        failed("FrmRequest_FormLoad", e);
    }
}

void frmRequest::Form_Load()
{
    // Indexed by column number, with 0 for the row-number column.
    EntryMaxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    // Unused slots hold 0, so column 0 (the row number) always counts as skipped. With
    // gStatBypass, slot 4 makes STAT skipped, and lookUp fills it with "Y".
    SkipColumns.fill(0);
    if (gStatBypass)
        SkipColumns[4] = Stat;
    txtEntry->clear();
    mshflexEntry->Clear();
    m_entry->Reset();
    SetUpProfileGrid(*mshflexProfileList);
}

void frmRequest::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    // Runs on every show, so the skip list follows the Department set by the opener.
    Form_Activate();
}

void frmRequest::Form_Activate()
{
    // DESCRIPTION is never edited by hand.
    SkipColumns[0] = 2;
    setQuantityEditable(oneOf(m_department.trimmed(), {"LB", "XR", "CT", "US", "MI", "MR"}));
}

void frmRequest::setQuantityEditable(bool editable)
{
    if (editable) {
        SkipColumns[1] = 4;
        SkipColumns[2] = 5;
    } else {
        SkipColumns[1] = 3;
        SkipColumns[2] = 4;
        SkipColumns[3] = 5;
    }
}

QString frmRequest::cell(int row, const char *key) const
{
    return columns().text(*mshflexEntry, row, key);
}

void frmRequest::setCell(int row, const char *key, const QString &text)
{
    columns().setText(*mshflexEntry, row, key, text);
}

bool frmRequest::ExcemptCol(int col) const
{
    // the editor never stands beyond the remarks
    if (col > Remarks)
        return true;
    for (int i = 0; i <= 5; ++i)
        if (SkipColumns[size_t(i)] == col)
            return true;
    return false;
}

bool frmRequest::CompleteRow(int row) const
{
    // STAT, REMARKS and the hidden columns may stay empty in a complete row.
    for (const char *key : {"CODE", "DESCRIPTION", "QTY", "AMOUNT"})
        if (cell(row, key).isEmpty())
            return false;
    return true;
}

bool frmRequest::IsExamInEntryGrid(const QString &code) const
{
    // The current row is left out, so confirming a row's own code again is not taken as a
    // duplicate. Codes are compared trimmed.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && cell(r, "CODE").trimmed() == code.trimmed())
            return true;
    return false;
}

bool frmRequest::IsExamInOrdersList(const QString &code) const
{
    const auto &ordered = chartHooks().isExamOrdered;
    // With no hook registered, no exam counts as already ordered.
    return ordered && ordered(txtDept->text().trimmed(), code.trimmed());
}

bool frmRequest::IsRestrictedForCashBasis(const QString &department, const QString &code)
{
    // RestrictionValue keeps the value read, or an empty string when nothing was read. Only a
    // non-zero value lets the exam through; zero or no value clears CODE and DESCRIPTION, warns
    // and gives true.
    const std::optional<int> unrestricted = exams::ReadUnrestricted(department, code);
    RestrictionValue = unrestricted ? QString::number(*unrestricted) : QString();
    if (unrestricted && *unrestricted != 0)
        return false;
    const int row = mshflexEntry->Row();
    setCell(row, "DESCRIPTION", QString());
    setCell(row, "CODE", QString());
    ui::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), ui::Buttons::OK, ui::Icon::Warning,
               QStringLiteral("Restricted"));
    return true;
}

void frmRequest::emptyRow(int row)
{
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        mshflexEntry->setTextMatrix(row, c, QString());
}

void frmRequest::removeRow(int row)
{
    mshflexEntry->RemoveItem(row);
    // Keeps the EntryGrid's row counter equal to the rows actually removed.
    m_entry->setRowCounter(m_entry->RowCounter() - 1);
}

void frmRequest::renumber()
{
    // Row 0 is the header, so numbering starts at row 1.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        mshflexEntry->setTextMatrix(r, 0, QString::number(r));
}

// False when the step refused the entry. Columns other than these four accept whatever was typed.
bool frmRequest::EnterStep(int col)
{
    const int row = mshflexEntry->Row();
    switch (col) {
    case Code: return lookUp();
    case Quantity: return quantityStep();
    case Stat: return statStep();
    case Remarks: setCell(row, "REMARKS", txtEntry->text()); return true;
    default: return true;
    }
}

void frmRequest::BeforeMovingKey()
{
    // Every cell of the profile list, header included, is copied so ReportFailure can put it back.
    m_profilesBefore.clear();
    for (int r = 0; r < mshflexProfileList->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < mshflexProfileList->Cols(); ++c)
            cells << mshflexProfileList->TextMatrix(r, c);
        m_profilesBefore.push_back(cells);
    }
}

void frmRequest::ReportFailure(const std::exception &e)
{
    // the rows are back; the profile list goes back with them
    mshflexProfileList->setRows(int(m_profilesBefore.size()));
    for (int r = 0; r < int(m_profilesBefore.size()); ++r)
        for (int c = 0; c < m_profilesBefore[size_t(r)].size(); ++c)
            mshflexProfileList->setTextMatrix(r, c, m_profilesBefore[size_t(r)][c]);
    failed("FrmRequest_txtEntry", e);
}

int frmRequest::FilterChar(int ascii) const
{
    return components::clsKeyPress::AllUppers(ascii);
}

bool frmRequest::lookUp()
{
    // No match returns false and leaves the row untouched. Once a match is found, the row is
    // rewritten before any check, and each refusal below clears it again.
    const QString department = txtDept->text().trimmed();
    const int row = mshflexEntry->Row();
    const std::optional<exams::FoundExam> found = exams::SearchExam(department, txtEntry->text().trimmed());
    if (!found)
        return false;
    // a replaced profile takes its members with it
    const QString previous = cell(row, "CODE").trimmed();
    if (!previous.isEmpty())
        RemoveProfileRows(previous, *mshflexProfileList);
    txtEntry->setText(found->code);
    setCell(row, "DESCRIPTION", found->name);
    setCell(row, "CODE", found->code);
    // A restricted exam leaves the row with CODE and DESCRIPTION already cleared by
    // IsRestrictedForCashBasis.
    if (restricted(department, found->code))
        return false;

    // no price for the letter (and none for an HMO patient): an empty amount, refused below
    // as zero rather than charged at the row's earlier exam's price
    std::optional<db::Money> price = found->rates.rate(exams::RateLetter(department));
    // An HMO price, when there is one, replaces the letter's rate.
    if (const std::optional<db::Money> hmo = exams::HMOPrice(txtDept->text(), found->code, found->rates))
        price = hmo;
    setCell(row, "AMOUNT", price ? PlainAmount(*price) : QString());
    setCell(row, "UNITPRICE", price ? PlainAmount(*price) : QString());
    if (department == QLatin1String("LB"))
        setCell(row, "SECTION", found->section);
    // The quantity starts at 1, so AMOUNT equals UNITPRICE until quantityStep recomputes it.
    setCell(row, "QTY", QStringLiteral("1"));
    setCell(row, "STAT", gStatBypass ? QStringLiteral("Y") : QStringLiteral("N"));

    // The code is read back from the editor, which now holds found->code.
    const QString code = txtEntry->text();
    const char *refusal = nullptr;
    // Checked in order: a duplicate in this grid, then an existing chart order, then a zero
    // amount. Only the first that applies is shown.
    if (IsExamInEntryGrid(code))
        refusal = "Can't request the same examination.";
    else if (IsExamInOrdersList(code))
        refusal = "Examination is already in the Orders List.";
    else if (db::val(cell(row, "AMOUNT")) == 0)
        refusal = "Cannot charge examination with Zero(0) amount.";
    if (refusal) {
        ui::Notify(QLatin1String(refusal), ui::Icon::Warning);
        txtEntry->clear();
        emptyRow(row);
        return false;
    }
    const QString idNum = gCurrentChart.admission.idNum;
    // The whole row is emptied and nothing further is asked here.
    if (CheckExamPending(idNum, found->code, department) || CheckExamProcessedToday(idNum, found->code, department)) {
        emptyRow(row);
        return false;
    }
    if (department == QLatin1String("LB") && profileRefused(found->code))
        return false;
    // The remarks dialog's STAT answer overwrites the "Y" or "N" just set.
    askRemarks();

    // For these departments, the exam's own maximum decides whether QTY can be edited, replacing
    // Form_Activate's department-wide choice.
    if (oneOf(department, {"LB", "XR", "US"})) {
        SkipColumns[0] = 2;
        setQuantityEditable(exams::MaxQuantity(department, found->code) > 1);
    }
    return true;
}

bool frmRequest::restricted(const QString &department, const QString &code)
{
    // With the rule off, or for these departments, nothing is restricted.
    if (!clientRules().restrictsItemsForCashBasis || oneOf(department, {"HS", "PT", "PA", "NU", "CT"}))
        return false;
    if (oneOf(department, {"LB", "XR", "US"})) {
        // An admission from the patient search marked Okey for the department skips the check.
        const bool okey = gPatientSearch && gPatientSearch->Admission.Okey(department);
        return !okey && IsRestrictedForCashBasis(department, code);
    }
    for (exams::OkeyFlag flag : {exams::OkeyFlag::MRI, exams::OkeyFlag::Mammo}) {
        // An MRI or Mammo flag read as false triggers the check, while a flag that could not be
        // read is passed over.
        const std::optional<bool> okey = exams::ReadOkeyFlag(gCurrentChart.admission.idNum, flag);
        if (okey && !*okey && IsRestrictedForCashBasis(department, code))
            return true;
    }
    return false;
}

bool frmRequest::profileRefused(const QString &code)
{
    const int row = mshflexEntry->Row();
    // The code is a profile. If any of its members are already rows here, those rows are removed
    // and the profile itself is refused. Otherwise the chart hook's answer decides, and with no
    // hook the profile is accepted.
    if (LoadProfileExams(code, *mshflexProfileList)) {
        if (CheckOrdersInProfile(*mshflexProfileList, *mshflexEntry, Code)) {
            const int rowsBefore = mshflexEntry->Rows();
            RemoveProfileExamsFromOrders(*mshflexProfileList, *mshflexEntry, Code);
            // For example, 6 rows before and 4 after lowers the counter by 2.
            m_entry->setRowCounter(m_entry->RowCounter() - (rowsBefore - mshflexEntry->Rows()));
            return true;
        }
        const auto &removeOrders = chartHooks().removeOrdersInProfile;
        return removeOrders && removeOrders(*mshflexProfileList);
    }
    const auto &inChartProfile = chartHooks().isExamInOrderedProfile;
    // An exam already inside a profile, whether entered here or ordered in the chart, empties the
    // row and is refused.
    if (CheckExamInOrderedProfile(code, *mshflexProfileList) || (inChartProfile && inChartProfile(code))) {
        emptyRow(row);
        return true;
    }
    return false;
}

void frmRequest::askRemarks()
{
    const QString department = m_department.trimmed();
    // The dialog lays itself out by gOrderDept, which its last confirmation emptied.
    gOrderDept = department;
    frmRemarks::setDeptID(m_department);
    if (department == QLatin1String("LB")) {
        frmRemarks::setExamID(cell(mshflexEntry->Row(), "CODE").trimmed());
        frmRemarks::setDeptID(QStringLiteral("LB"));
    }
    frmRemarks &remarks = frmRemarks::instance();
    // The specimen controls are disabled only for departments other than LB.
    if (department != QLatin1String("LB")) {
        remarks.lblSpecimen[1]->setEnabled(false);
        remarks.cmdSpecimen->setEnabled(false);
    }
    remarks.exec();
    // confirmed or left with Esc: the dialog's answers (reset when it loaded) fill the row
    const int row = mshflexEntry->Row();
    setCell(row, "STAT", gOrderStat);
    QString text = gOrderRemarks;
    // Line breaks become spaces so the remarks fit one cell; "a\r\nb" gives "a  b".
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    setCell(row, "REMARKS", text);
    setCell(row, "SPECIMEN", gSpecimenId);
    setCell(row, "TRANSPLANT", gTransplantId);
    setCell(row, "DIALYSIS", gDialysisId);
    setCell(row, "AMPICKUP", gOrderAMPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    setCell(row, "PORTABLE", gOrderPortable ? QStringLiteral("1") : QStringLiteral("0"));
    setCell(row, "REASON", gOrderReason);
}

bool frmRequest::quantityStep()
{
    const QString department = m_department.trimmed();
    const int row = mshflexEntry->Row();
    const QString text = txtEntry->text();
    const double quantity = db::val(text);
    QString refusal;
    if (oneOf(department, {"LB", "XR", "US"})) {
        const double max = exams::MaxQuantity(department, cell(row, "CODE"));
        if (quantity <= 0 || quantity > max) {
            if (max == 1)
                refusal = department == QLatin1String("LB") ? QStringLiteral("You may only enter one(1) as quantity for this procedure.")
                                                            : QStringLiteral("You can only enter one(1) as quantity for this procedure.");
            else
                refusal = QStringLiteral("Quantity should be > 0 and <=  ") + QString::number(max, 'g', 15) + u'.';
        }
    } else if (quantity <= 0) {
        refusal = QStringLiteral("Quantity should be greater than zero(0).");
    } else if (!IsAllDigits(text.trimmed())) {
        refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
    }
    if (!refusal.isEmpty()) {
        ui::Notify(refusal);
        m_entry->EnterCell();
        return false;
    }
    setCell(row, "QTY", text);
    // always from the unit price, however often the quantity is confirmed
    setCell(row, "AMOUNT", PlainAmount(db::Quantity::read(text).times(db::Money::parse(cell(row, "UNITPRICE")))));
    return true;
}

bool frmRequest::statStep()
{
    const QString typed = txtEntry->text().toUpper();
    if (typed == QLatin1String("Y") || typed == QLatin1String("N")) {
        setCell(mshflexEntry->Row(), "STAT", typed);
    } else {
        txtEntry->clear();
        ui::Notify(QStringLiteral("Please enter Y (STAT) or N (Routine)."));
    }
    return true;
}

void frmRequest::cmdDelete_Click()
{
    const int row = mshflexEntry->Row();
    // Row 0 is the header, and a row with no data cannot be deleted.
    if (row < 1 || !m_entry->RowHasData(row)) {
        ui::Notify(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the request?"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirmation"))
        == ui::Answer::Yes) {
        RemoveProfileRows(cell(row, "CODE").trimmed(), *mshflexProfileList);
        // With the header and a single entry row, that row is cleared (except its number) instead
        // of removed, so one entry row always remains.
        if (mshflexEntry->Rows() == 2) {
            txtEntry->clear();
            for (int c = 1; c < mshflexEntry->Cols(); ++c)
                mshflexEntry->setTextMatrix(row, c, QString());
        } else {
            removeRow(row);
            txtEntry->setText(mshflexEntry->TextMatrix(mshflexEntry->Row(), mshflexEntry->Col()));
        }
        txtEntry->hide();
    }
    // Runs even when the nurse answers No.
    renumber();
}

void frmRequest::DeleteRow()
{
    DeleteEntryRow(mshflexEntry->Row());
}

void frmRequest::DeleteEntryRow(int row)
{
    // Row 1 is never removed; columns CODE to SPARE... cleared only up to before REASON, so
    // REASON, SPARE and UNITPRICE keep their values.
    if (row < 1)
        return;
    RemoveProfileRows(cell(row, "CODE").trimmed(), *mshflexProfileList);
    if (row == 1) {
        for (int c = Code; c < Reason; ++c)
            mshflexEntry->setTextMatrix(row, c, QString());
    } else {
        removeRow(row);
    }
    const int last = mshflexEntry->Rows() - 1;
    txtEntry->setText(cell(last, "CODE"));
    // The editor moves to the CODE of the last row.
    PutTextBox(Code, last);
    if (!txtEntry->isHidden())
        txtEntry->setFocus();
}

void frmRequest::cmdAccept_Click()
{
    // Rows without a code are skipped. With no addExamOrder hook, nothing is added, yet the dialog
    // still accepts.
    const QString department = txtDept->text().trimmed();
    const auto &add = chartHooks().addExamOrder;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (cell(r, "CODE").isEmpty() || !add)
            continue;
        ExamOrderRow o;
        o.department = department;
        o.code = cell(r, "CODE");
        o.description = cell(r, "DESCRIPTION");
        o.quantity = cell(r, "QTY");
        o.amount = cell(r, "AMOUNT");
        o.section = cell(r, "SECTION");
        o.stat = cell(r, "STAT");
        o.remarks = cell(r, "REMARKS");
        o.specimen = cell(r, "SPECIMEN");
        o.transplant = cell(r, "TRANSPLANT");
        o.dialysis = cell(r, "DIALYSIS");
        o.amPickUp = cell(r, "AMPICKUP");
        o.portable = cell(r, "PORTABLE");
        o.reason = cell(r, "REASON");
        // SPARE is passed on as the requesting doctor, and UNITPRICE is not passed on.
        o.requestingDoctor = cell(r, "SPARE");
        add(o);
    }
    // Profile members are handed over after all the rows.
    if (const auto &addMembers = chartHooks().addProfileMembers)
        addMembers(*mshflexProfileList);
    accept();
}
