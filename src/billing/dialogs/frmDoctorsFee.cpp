/*
 * Builds the modal fee picker: a bold label naming the doctor, a row-select grid of fees, and a
 * fixed instruction box. exec clears the last selection, reloads the doctor's fees into both the
 * grid and m_fees, and runs the dialog. A double click or Enter calls pick, which maps the grid
 * row back into m_fees, stores that fee's amount and accepts.
 */
#include "billing/dialogs/frmDoctorsFee.h"
#include "foundation/charges/ChargeHelpers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

const ui::ColumnTable &frmDoctorsFee::columns()
{
    // Column 0 is an untitled selector with zero width, so each fee fills columns 1 and 2.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Description", QStringLiteral("Description"), 4000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount"), 1000, Qt::AlignRight},
    };
    return table;
}

frmDoctorsFee::frmDoctorsFee()
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setWindowTitle(QStringLiteral("Professional Fee"));
    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    lblDoctor->setStyleSheet(QStringLiteral("font-weight: bold;"));
    mshFlexDoctorsFee = new ui::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    mshFlexDoctorsFee->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    mshFlexDoctorsFee->setMinimumSize(ui::twipsToPixelsX(5400, this), ui::twipsToPixelsY(2600, this));

    auto *frame = new QGroupBox(QStringLiteral("Important Message"), this);
    auto *note = new QLabel(QStringLiteral("Double-click the list to select the professional fee of the doctor or use the arrow keys "
                                           "Up/Down then press the Enter Key."),
                            frame);
    note->setWordWrap(true);
    (new QVBoxLayout(frame))->addWidget(note);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDoctor);
    layout->addWidget(mshFlexDoctorsFee, 1);
    layout->addWidget(frame);

    // Setting key to 0 consumes Enter, so only pick acts on it.
    ui::Keys::of(mshFlexDoctorsFee).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(mshFlexDoctorsFee, &ui::FlexGrid::DblClick, this, &frmDoctorsFee::pick);
}

bool frmDoctorsFee::SearchRecord() const
{
    // A separate query from the one LoadDoctorFees runs, and it also takes the code trimmed.
    return HasDoctorFee(DoctorCode.trimmed());
}

int frmDoctorsFee::exec()
{
    SelectedDoctorFee = {};
    LoadDoctorFees();
    mshFlexDoctorsFee->setFocus();
    return ui::Dialog::exec();
}

void frmDoctorsFee::LoadDoctorFees()
{
    ui::FlexGrid &g = *mshFlexDoctorsFee;
    g.Clear();
    columns().apply(g);
    m_fees = ReadDoctorFees(DoctorCode);
    // Row 0 is the header, so n fees take n + 1 rows: 3 fees give 4 rows. At least 2 rows are
    // kept, so an empty list still shows one blank row.
    g.setRows(std::max(2, int(m_fees.size()) + 1));
    for (int i = 0; i < int(m_fees.size()); ++i) {
        columns().setText(g, i + 1, "Description", m_fees[size_t(i)].description);
        columns().setText(g, i + 1, "Amount", m_fees[size_t(i)].amount.toString());
    }
    // An empty list disables the grid. Even if row 1 is current, pick ignores it because m_fees is
    // empty.
    g.setEnabled(!m_fees.empty());
    g.setRow(1);
    g.setCol(1);
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + DoctorName);
}

void frmDoctorsFee::pick()
{
    const int row = mshFlexDoctorsFee->Row();
    // Grid row r holds m_fees[r - 1]. Rows outside 1 to size, such as the blank row of an empty
    // list, pick nothing and leave the dialog open.
    if (row < 1 || row > int(m_fees.size()))
        return;
    SelectedDoctorFee = m_fees[size_t(row - 1)].amount;
    accept();
}
