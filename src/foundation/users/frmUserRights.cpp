/*
 * A dialog that edits one nurse's rights. Each showing loads the rights catalogue into lstRights,
 * one unchecked item per right, with its code kept under kCodeRole. A search fills the user grid
 * and brings it in front of the rights in a shared stacked area. A pick reads that nurse's stored
 * rights line, remembers her code in m_picked and the line in m_shownLine, and checks the items
 * the line holds. Save builds a new line from the checked items, checks that the current user
 * holds the supervisory right, and passes both the old and new line to SaveUserRights. While
 * m_picked is empty, Save does nothing.
 */
#include "foundation/users/frmUserRights.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/UserRightsData.h"
#include "platform/db/DbError.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The role under which each list item keeps its catalogue code; the item's text is the
// description.
constexpr int kCodeRole = Qt::UserRole;

} // namespace

frmUserRights::frmUserRights(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));

    fraSearch = new QGroupBox(QStringLiteral("1. Search User"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    txtEmployeeID = new QLineEdit(fraSearch);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setMaxLength(50);
    txtEmployeeID->setPlaceholderText(QStringLiteral("Code or name, then Enter"));
    cmdSearch = ui::button(fraSearch, "cmdSearch", QStringLiteral("&Search"));
    txtEmployee = new QLineEdit(fraSearch);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setFocusPolicy(Qt::NoFocus);
    auto *search = new QGridLayout(fraSearch);
    search->addWidget(new QLabel(QStringLiteral("Employee ID/Name"), fraSearch), 0, 0);
    search->addWidget(txtEmployeeID, 0, 1);
    search->addWidget(cmdSearch, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("Employee"), fraSearch), 1, 0);
    search->addWidget(txtEmployee, 1, 1, 1, 2);
    search->setColumnStretch(1, 1);

    // The search result lies over the rights while the nurse picks someone.
    fmeUsers = new QGroupBox(QStringLiteral("Users"), this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    LayOutNurseUserGrid(*grdUsers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);

    fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    fraRights->setObjectName(QStringLiteral("fraRights"));
    lstRights = new QListWidget(fraRights);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    lstRights->setUniformItemSizes(true);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), fraRights);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    auto *rights = new QVBoxLayout(fraRights);
    rights->addWidget(lstRights, 1);
    rights->addWidget(chkSelectAll);

    auto *stackHolder = new QWidget(this);
    m_stack = new QStackedLayout(stackHolder);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(fraRights);
    // The rights frame is added first, so it is the page shown until something switches to the
    // user grid.
    m_stack->addWidget(fmeUsers);

    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(stackHolder, 1);
    layout->addLayout(buttons);
    resize(ui::twipsToPixelsX(7700, this), ui::twipsToPixelsY(8200, this));

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    // The extra callback brings the user grid to the front of the stack.
    WireNurseSearchBox(txtEmployeeID, grdUsers, [this] { this->search(); }, [this] { m_stack->setCurrentWidget(fmeUsers); });
    // Return on the grid picks the highlighted row; the key is set to 0 once handled here.
    ui::Keys::of(grdUsers).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::search);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUserRights::pick);
    connect(chkSelectAll, &QCheckBox::toggled, this, &frmUserRights::selectAll);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

int frmUserRights::exec()
{
    // Cleared so that Save acts only after a pick made in this showing.
    m_picked.clear();
    txtEmployeeID->clear();
    txtEmployee->clear();
    LayOutNurseUserGrid(*grdUsers);
    grdUsers->setEnabled(false);
    fmeUsers->setEnabled(false);
    // The catalogue is read again on each showing, so every mark starts unchecked.
    LoadCatalogue();
    showRights(false);
    txtEmployeeID->setFocus();
    return ui::Dialog::exec();
}

QString frmUserRights::RightCodeOf(int line) const
{
    const QListWidgetItem *item = lstRights->item(line);
    // A line outside the list gives "".
    return item ? item->data(kCodeRole).toString() : QString();
}

void frmUserRights::showRights(bool on)
{
    fraRights->setEnabled(on);
    cmdSave->setEnabled(on);
    // The rights frame always comes to the front, even when disabled.
    m_stack->setCurrentWidget(fraRights);
}

void frmUserRights::LoadCatalogue()
{
    // If reading fails, the list stays empty after the notice.
    lstRights->clear();
    try {
        for (const RightEntry &right : ReadRightsCatalogue()) {
            auto *item = new QListWidgetItem(right.description, lstRights);
            item->setData(kCodeRole, right.code);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmUserRights::search()
{
    // a new search drops the nurse picked before: Save acts only on the one the boxes show
    m_picked.clear();
    txtEmployee->clear();
    // The previous nurse's marks are cleared so they are never shown beside a new search.
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    showRights(false);
    bool found = false;
    try {
        found = FillNurseUserGrid(*grdUsers, txtEmployeeID->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // On failure the rights frame stays in front, disabled, and the grid is not brought up.
        return;
    }
    // The grid is shown even when nothing was found, but disabled.
    m_stack->setCurrentWidget(fmeUsers);
    grdUsers->setEnabled(found);
    fmeUsers->setEnabled(found);
    if (found) {
        grdUsers->setRow(1);
        grdUsers->setFocus();
    }
}

void frmUserRights::pick()
{
    const int row = grdUsers->Row();
    if (!grdUsers->isEnabled() || row < 1)
        return;
    // m_picked keeps the trimmed code; the boxes show the grid's text untrimmed.
    const QString code = NurseUserColumns().text(*grdUsers, row, "EmployeeCode").trimmed();
    if (code.isEmpty())
        return;
    QString line;
    try {
        // The line is read before anything changes. If the read fails, m_picked stays as search()
        // left it (empty), so Save still does nothing.
        line = ReadRightsLine(code);
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // no nurse is shown, so nothing can be saved over her rights
        return;
    }
    m_picked = code;
    txtEmployeeID->setText(NurseUserColumns().text(*grdUsers, row, "EmployeeCode"));
    txtEmployee->setText(NurseUserColumns().text(*grdUsers, row, "EmployeeName"));
    showLine(line);
    showRights(true);
    lstRights->setFocus();
}

void frmUserRights::showLine(const QString &line)
{
    m_shownLine = line;
    // An item is checked only when its whole code is among the line's codes: with held codes
    // {"A1", "B2"}, an item coded "A1" is checked and one coded "A" is not.
    const QStringList held = RightsLineCodes(line);
    {
        // Without the blocker, unchecking the box would emit toggled and run selectAll(false) over
        // the list.
        const QSignalBlocker quiet(chkSelectAll);
        chkSelectAll->setChecked(false);
    }
    for (int i = 0; i < lstRights->count(); ++i) {
        QListWidgetItem *item = lstRights->item(i);
        item->setCheckState(held.contains(item->data(kCodeRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmUserRights::showLineNow()
{
    try {
        // This runs after a refused save. The stored line is read again, so the marks and
        // m_shownLine match it. If that read fails too, the pick is dropped and the editor
        // disabled.
        showLine(ReadRightsLine(m_picked));
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // her line is not known: nothing may be saved over it
        m_picked.clear();
        showRights(false);
    }
}

void frmUserRights::selectAll(bool on)
{
    // Sets every item alike, overriding the marks read from the line.
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void frmUserRights::save()
{
    if (m_picked.isEmpty())
        return;
    QString line;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked)
            line += u'|' + RightCodeOf(i);
    // With no current user, the code passed on is "".
    const QString changedBy = gCurrentUser ? gCurrentUser->EmployeeCode.trimmed() : QString();
    try {
        // the server refuses it too; told here before anything is sent
        if (!CheckUserRight(rights::Supervisory, changedBy, 1)) {
            ui::MsgBox(QStringLiteral("Only a nurse with the supervisory right changes a nurse's rights."), ui::Buttons::OK,
                       ui::Icon::Information, QStringLiteral("User Rights"));
            return;
        }
        // The line as it was read goes with the new one, so the stored line can be compared with
        // what was shown.
        SaveUserRights(m_picked, m_shownLine, line, changedBy);
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // rolled back; the editor stays open
        // changed elsewhere since it was read: the marks show her line as it is now
        if (const auto *refused = dynamic_cast<const db::DbError *>(&e); refused && refused->number() == db::DbError::Refused)
            showLineNow();
        return;
    }
    ui::MsgBox(QStringLiteral("User rights successfully updated.\n\n%1 (%2)").arg(txtEmployee->text().trimmed(), m_picked),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    // Accepting closes the dialog after the confirmation, so each showing saves at most once.
    accept();
}
