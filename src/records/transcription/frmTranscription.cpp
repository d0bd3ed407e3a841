/*
 * A dialog where the nurse enters one medicine per grid row for the chart's admission and saves
 * the complete rows as transcription notes. It is the window side of a ui::EntryGrid: the grid
 * runs the in-cell editor txtEntry and calls back into IsLockedColumn, TakesEditor, EnterStep and
 * the other overrides to learn which cells take input and what each Enter does. EnterStep
 * dispatches by column key to the code, dosage and quantity steps, which look items up through the
 * drug and code-search components and fill the row's hidden marker and unit price. The header and
 * m_admission are read once from gCurrentChart when the window opens, and save hands that
 * admission to SaveTranscriptionNotes.
 */
#include "records/transcription/frmTranscription.h"
#include "components/search/CodeSearch.h"
#include "components/CurrentUser.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/CurrentPatient.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/transcription/TranscriptionData.h"
#include "records/transcription/frmTranscriptionStatus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

namespace {

// The code column's prompt, shared by the entry setup and the message shown when the window opens.
const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");

} // namespace

const ui::ColumnTable &frmTranscription::columns()
{
    // Widths are in twips; the constructor's width rule sets them again from the grid's own width.
    // Amount, Generic and UnitPrice at width 1 stay out of view.
    static const ui::ColumnTable table = {
        {"Number", QStringLiteral("# "), 300, Qt::AlignLeft},
        {"Code", QStringLiteral("Code "), 800, Qt::AlignLeft},
        {"Description", QStringLiteral("Item Description    "), 3200, Qt::AlignLeft},
        {"Dosage", QStringLiteral("Dosage "), 800, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Quantity"), 1000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount "), 1, Qt::AlignLeft},
        {"Remarks", QStringLiteral("Remarks    "), 2500, Qt::AlignLeft},
        {"Generic", QString(), 1, {}},
        {"UnitPrice", QString(), 1, {}},
    };
    return table;
}

frmTranscription::frmTranscription(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));

    auto *header = new QGridLayout;
    // Each call puts a caption and its read-only box side by side on grid row `row`: the label in
    // column 2*column and the box in 2*column+1. The label is named from its position, so row 2,
    // column 1 gives lblInfo_7.
    const auto box = [this, header](const char *name, const char *caption, int row, int column) {
        QLineEdit *b = ui::readOnlyBox(this, name, 120);
        auto *l = ui::label(QLatin1String(caption), b);
        l->setObjectName(QStringLiteral("lblInfo_%1").arg(row * 3 + column));
        header->addWidget(l, row, column * 2);
        header->addWidget(b, row, column * 2 + 1);
        return b;
    };
    txtPatient = box("txtPatient", "Patient Name", 0, 0);
    txtPno = box("txtPno", "Hospital #", 0, 1);
    txtId = box("txtId", "Admission #", 0, 2);
    txtDoctor1 = box("txtDoctor1", "Admitting Dr.", 1, 0);
    txtDateAdmitted = box("txtDateAdmitted", "ADM Date", 1, 1);
    txtAccount = box("txtAccount", "Account #", 1, 2);
    txtDoctor2 = box("txtDoctor2", "Attending Dr.", 2, 0);
    txtRoom = box("txtRoom", "Room #", 2, 1);
    txtStatus = box("txtStatus", "Status", 2, 2);
    txtDiagnosis = box("txtDiagnosis", "Diagnosis", 3, 0);
    txtSex = box("txtSex", "Sex", 3, 1);
    txtAge = box("txtAge", "Age", 3, 2);
    txtAssessment = box("txtAssessment", "Assessment #", 4, 0);
    // Only the box columns 1, 3 and 5 stretch, and the first twice as much, so the patient name,
    // doctors, diagnosis and assessment column is the widest.
    header->setColumnStretch(1, 2);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(ui::twipsToPixelsY(3600, this));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    fraMessage = new QGroupBox(QStringLiteral("Instructions"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    auto *message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMessage);

    const char *names[3] = {"cmdMedOption_0", "cmdMedOption_1", "cmdMedOption_2"};
    const QString captions[3] = {QStringLiteral("&Save"), QStringLiteral("&Close"), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i) {
        cmdMedOption[i] = ui::button(this, names[i], captions[i]);
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    cmdListTranscription = ui::button(this, "cmdListTranscription", QStringLiteral("List of Pending Transcription Notes"));
    connect(cmdListTranscription, &QPushButton::clicked, this, [this] {
        frmTranscriptionStatus list(this);
        list.exec();
    });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraMessage, 1);
    bottom->addWidget(cmdListTranscription);
    bottom->addWidget(cmdMedOption[0]);
    bottom->addWidget(cmdMedOption[2]);
    bottom->addWidget(cmdMedOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(bottom);
    resize(1100, 560);

    // the header, as the chart shows it and the patient component holds the admission
    m_admission = gCurrentChart.admission;
    txtPatient->setText(gCurrentChart.patientName);
    txtDoctor1->setText(gCurrentChart.admittingDoctor);
    txtDoctor2->setText(gCurrentChart.attendingDoctor1);
    txtPno->setText(gCurrentChart.admission.hospNum);
    txtId->setText(gCurrentChart.admission.idNum);
    txtDateAdmitted->setText(ui::formatDate(gCurrentChart.admissionDate, QStringLiteral("mm/dd/yyyy hh:nn AM/PM")));
    txtRoom->setText(gCurrentChart.room);
    txtSex->setText(gCurrentChart.sex);
    txtAge->setText(gCurrentChart.age);
    // Account, diagnosis and status come from the patient search component, and without it those
    // boxes stay empty; Status shows the patient's civil status description.
    if (gPatientSearch) {
        const components::AdmissionRecord &a = gPatientSearch->Admission;
        txtAccount->setText(a.Account.AccountNumber);
        txtDiagnosis->setText(a.History.admittingdiagnosis);
        txtStatus->setText(a.Patient.CivilStatus.Description);
    }

    // Column 0 (the row number) and Amount are locked from the start; entry 1 stays 0 until
    // codeStep sets it to Description.
    LockedColumns = {0, 0, col("Amount"), 0, 0, 0};
    ui::EntryGrid::Setup setup;
    setup.columns = {{"Code", 5, false, kCodePrompt},
                     {"Description", 35, false, {}},
                     {"Dosage", 8, false, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
                     {"Quantity", 3, true, QStringLiteral("Type Quantity to request then Press <Enter>.")},
                     {"Amount", 3, true, {}},
                     {"Remarks", 30, false, QStringLiteral("Type Addition Remarks and then Press <Enter>.")}};
    setup.itemCol = 0; // a row whose code is "00" is typed into past its empty code
    setup.endBound = 6;
    setup.leaveBound = 7;
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, columns(), *this, std::move(setup));
    m_entry->Reset();
    // the widths follow the grid's own width
    mshflexEntry->setWidthRule([this] {
        // Quantity gets an eleventh of the grid's width in twips and Remarks twice that plus 500;
        // the others are fixed. A grid 9900 twips wide gives Quantity 900, Remarks 2300, Code and
        // Dosage 800, and Description 3200.
        const int quantity = ui::pixelsToTwipsX(mshflexEntry->width(), mshflexEntry) / 11;
        const int number = 300;
        mshflexEntry->setColWidth(col("Quantity"), quantity);
        mshflexEntry->setColWidth(col("Number"), number);
        mshflexEntry->setColWidth(col("Code"), number + 500);
        mshflexEntry->setColWidth(col("Description"), (number + 500) * 4);
        mshflexEntry->setColWidth(col("Dosage"), number + 500);
        mshflexEntry->setColWidth(col("Amount"), 1);
        mshflexEntry->setColWidth(col("Remarks"), quantity * 2 + 500);
        mshflexEntry->setColWidth(col("Generic"), 1);
        mshflexEntry->setColWidth(col("UnitPrice"), 1);
    });
    lblMessage->setText(kCodePrompt);
}

int frmTranscription::col(const char *key) const
{
    return columns().col(key);
}

QString frmTranscription::cell(int row, const char *key) const
{
    return columns().text(*mshflexEntry, row, key);
}

void frmTranscription::setCell(int row, const char *key, const QString &text)
{
    columns().setText(*mshflexEntry, row, key, text);
}

bool frmTranscription::IsLockedColumn(int column) const
{
    // The test reads the grid's current row rather than a row argument. A row whose code cell is
    // "00" has every column open, including the row number and Amount.
    if (cell(mshflexEntry->Row(), "Code") == QLatin1String("00"))
        return false;
    for (int locked : LockedColumns)
        if (locked == column)
            return true;
    return false;
}

bool frmTranscription::TakesEditor(int, int column) const
{
    // the marker and the unit price are the form's own
    return column <= col("Remarks");
}

bool frmTranscription::IsRowComplete(int row) const
{
    // Description and Remarks may be empty. Amount is filled by the code step, so a row counts as
    // complete once it also has a dosage and a quantity.
    for (const char *key : {"Code", "Dosage", "Quantity", "Amount"})
        if (cell(row, key).isEmpty())
            return false;
    return true;
}

bool frmTranscription::IsDuplicateCode(const QString &code) const
{
    // Row 0 is the header. The scan runs up to the row before the last, skips the row being
    // edited, and compares trimmed codes, so " 1234" matches "1234".
    for (int r = 1; r < mshflexEntry->Rows() - 1; ++r)
        if (r != mshflexEntry->Row() && cell(r, "Code").trimmed() == code.trimmed())
            return true;
    return false;
}

bool frmTranscription::RowHasEntries(int row) const
{
    return m_entry->RowHasData(row);
}

int frmTranscription::LastEditableColumn() const
{
    return col("Remarks");
}

int frmTranscription::FilterChar(int ascii) const
{
    return components::clsKeyPress::AllUppers(ascii);
}

void frmTranscription::ReportFailure(const std::exception &e)
{
    ShowErrorNotice(e);
}

bool frmTranscription::EnterStep(int column)
{
    const int row = mshflexEntry->Row();
    // The key, not the index, picks the step. Description and Remarks are copied straight from the
    // editor, and any other column is accepted as it is.
    const std::string key = columns().at(column).key;
    if (key == "Code")
        return codeStep();
    if (key == "Description" || key == "Remarks")
        setCell(row, key.c_str(), txtEntry->text());
    else if (key == "Dosage")
        return dosageStep();
    else if (key == "Quantity")
        return quantityStep();
    return true;
}

bool frmTranscription::codeStep()
{
    // A typed "00" is accepted without a lookup and the editor is cleared; no cell of the row is
    // written here.
    if (txtEntry->text().trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        return true;
    }
    // From the first real code on, Description is locked too, since the lookup fills it.
    LockedColumns[1] = col("Description");
    components::DrugItem &drug = drugItem();
    // A text whose value is above zero is taken as a code; anything else is treated as the start
    // of a name and goes to the drug list.
    const bool typed = db::val(txtEntry->text()) > 0;
    if (!typed) {
        // the beginning of a name: the nurse picks the item
        components::clsListDrugs *list = DrugList();
        if (!list)
            throw std::runtime_error("The drug list component is not started.");
        const QString code = list->ShowList(txtEntry, false);
        txtEntry->setMaxLength(32767); // the limit is for typing: a picked code is taken whole
        txtEntry->setText(code);
        if (code.isEmpty())
            return false;
    }
    // With gByGeneric set, a text that matches a generic gives a generic row. Otherwise the brand
    // lookup runs, and its inactive notice is worded differently when the item was picked from the
    // list in generic mode.
    if (gByGeneric && drug.Generic.Search(txtEntry->text())) {
        genericFill();
        return true;
    }
    if (!brandLookUp(!typed && gByGeneric))
        return false;
    brandFill(gByGeneric);
    return true;
}

bool frmTranscription::brandLookUp(bool wordingB)
{
    components::DrugItem &drug = drugItem();
    // There are three refusals, each with a notice: an unknown code, a record whose Status is set
    // (inactive), or a code another row already holds, which also clears the editor.
    if (!drug.SearchDrug(txtEntry->text())) {
        ui::Notify(QStringLiteral("Code does not exist."));
        return false;
    }
    if (drug.Status) {
        ui::Notify(wordingB ? QStringLiteral("Record is inactive. Please check build file of items.")
                            : QStringLiteral("Record is inactive. Please check build of items."),
                   ui::Icon::Warning);
        return false;
    }
    // The editor takes the drug's stored code before the duplicate test, so the comparison uses
    // that code rather than what was typed.
    txtEntry->setText(drug.DrugCode);
    if (IsDuplicateCode(txtEntry->text())) {
        ui::Notify(QStringLiteral("Can't request the same medicine."));
        txtEntry->clear();
        return false;
    }
    return true;
}

void frmTranscription::brandFill(bool byGeneric)
{
    const components::DrugItem &drug = drugItem();
    const int row = mshflexEntry->Row();
    // Amount and UnitPrice both start at the selling price, read in centavos and written through
    // Quantity as that many hundredths, so the two cells match.
    const QString price = db::Quantity::fromHundredths(drug.Invent.SellingPriceIn.centavos()).toString();
    setCell(row, "Code", txtEntry->text());
    setCell(row, "Description", drug.DrugName);
    setCell(row, "Amount", price);
    setCell(row, "UnitPrice", price);
    // a brand item, however it was reached
    setCell(row, "Generic", QStringLiteral("0"));
    // Reached in generic mode, a brand row also gets dosage PRN and quantity 1, which makes it
    // complete at once.
    if (byGeneric) {
        setCell(row, "Dosage", QStringLiteral("PRN"));
        setCell(row, "Quantity", QStringLiteral("1"));
    }
}

void frmTranscription::genericFill()
{
    const components::DrugItem &drug = drugItem();
    const int row = mshflexEntry->Row();
    setCell(row, "Code", txtEntry->text());
    // For a generic row the description joins the generic and classification names, so generic A
    // of class B reads "A(B)". The price is 0 and the marker is 1, and save sends that marker with
    // the note.
    setCell(row, "Description", drug.Generic.GenericName + u'(' + drug.Generic.ClassificationName + u')');
    setCell(row, "Amount", QStringLiteral("0"));
    setCell(row, "UnitPrice", QStringLiteral("0"));
    setCell(row, "Generic", QStringLiteral("1"));
}

bool frmTranscription::dosageStep()
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        throw std::runtime_error("The code search component is not started.");
    // The listing search answers whether the typed dosage exists. On a hit, the dosage's code
    // replaces what was typed and its frequency prefills Quantity. The amount is not changed here;
    // only quantityStep recomputes it.
    if (!search->SearchListing(txtEntry->text(), 16)) {
        ui::Notify(QStringLiteral("Dosage code does not exist."));
        return false;
    }
    const int row = mshflexEntry->Row();
    setCell(row, "Dosage", search->DosageRecord.ResultCode);
    setCell(row, "Quantity", QString::number(search->DosageRecord.Frequency));
    return true;
}

bool frmTranscription::quantityStep()
{
    const QString text = txtEntry->text();
    // A value at or below zero is refused with a notice, and the cell is not written.
    if (db::val(text) <= 0) {
        ui::Notify(QStringLiteral("Quantity should be greater than zero(0)."));
        return false;
    }
    const int row = mshflexEntry->Row();
    setCell(row, "Quantity", text);
    // exact: 3 x 0.10 is 0.3
    const db::Money amount = db::Quantity::read(text).times(db::Money::parse(cell(row, "UnitPrice")));
    setCell(row, "Amount", db::Quantity::fromHundredths(amount.centavos()).toString());
    return true;
}

void frmTranscription::cmdMedOption_Click(int index)
{
    // Only the delete catches here: save reports its own failures, and reject closes the dialog.
    switch (index) {
    case 0: save(); break;
    case 1: reject(); break;
    case 2:
        try {
            deleteRow();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
        break;
    default: break;
    }
}

void frmTranscription::deleteRow()
{
    const int row = mshflexEntry->Row();
    // A row with nothing typed is refused before the question is asked; answering No leaves the
    // grid untouched.
    if (!RowHasEntries(row)) {
        ui::Notify(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the request?"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirmation"))
        != ui::Answer::Yes)
        return;
    m_entry->DeleteCurrentRow();
    m_entry->EnterCell();
}

void frmTranscription::save()
{
    std::vector<TranscriptionRow> rows;
    // Incomplete rows are left out without a notice, so only rows with a code, dosage, quantity
    // and amount are saved; Generic is sent as the marker.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (IsRowComplete(r))
            rows.push_back({cell(r, "Code"), cell(r, "Amount"), cell(r, "Quantity"), cell(r, "Dosage"), cell(r, "Remarks"),
                            cell(r, "Description"), cell(r, "Generic")});
    if (rows.empty()) {
        ui::Notify(QStringLiteral("No complete entry to save."));
        return;
    }
    QString number;
    try {
        // The server date is fetched before the save reads gServerDate as the notes' time.
        GetServerDate();
        const TranscriptionSave s{m_admission,
                                  gPatientSearch ? gPatientSearch->Admission.AttendingDoctor1.Code : QString(),
                                  gCurrentUser ? gCurrentUser->EmployeeCode : QString(),
                                  gStationCode,
                                  gServerDate};
        number = SaveTranscriptionNotes(s, rows);
    } catch (const AdmissionChangedSince &e) {
        ShowErrorNotice(e); // in its own words: the rows stay for the nurse
        return;
    } catch (const std::exception &e) {
        ui::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + ErrorDescription(e));
        return;
    }
    // The assessment box shows the new number before the notice, and accept then closes the
    // window.
    txtAssessment->setText(number);
    ui::Notify(QStringLiteral("Transcription successfully saved."));
    accept();
}
