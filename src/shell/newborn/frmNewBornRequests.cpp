/*
 * Lists newborn admission requests found by the baby's or the mother's name, or by today's,
 * yesterday's or a chosen date, colours each row by its status and lets a nurse revoke the
 * selected one. Every search goes through load, which forgets the pick and hands a Shown query to
 * list, and list keeps that query in m_shown so reload can repeat it after a revoke. Name searches
 * arrive in parts through m_list, date searches in one recordset, and both fill rows in
 * addRequests. m_picked holds the chosen row's IDNum across refills and sorts, m_filling stops
 * pick from reacting to selections the code makes itself, and m_pickGone marks a pick that
 * vanished on reload.
 */
#include "shell/newborn/frmNewBornRequests.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "shell/newborn/NewBornData.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The same constants colour both the rows and the legend labels at the foot of the window, so the
// two always match.
constexpr ui::OleColor kRevoked = 0x0000FF, kAdmitted = 0xC00000, kPending = 0x000000;
const QString kSearchNotification = QStringLiteral("Notification.");
const char *const kPictureProperty = "sortPicture";

// "R" is revoked and "Y" admitted; any other status, an empty one included, is drawn as pending.
ui::OleColor colourOf(const QString &status)
{
    return status == u"R" ? kRevoked : status == u"Y" ? kAdmitted : kPending;
}

// Draws a 12 by 12 pixel triangle on a transparent pixmap: with up the apex sits at y 2 above a
// base at y 10, otherwise the base is at the top and the apex points down.
QIcon arrow(bool up)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::darkGray);
    g.setPen(Qt::NoPen);
    const QPolygonF tri = up ? QPolygonF{{1, 10}, {11, 10}, {6, 2}} : QPolygonF{{1, 2}, {11, 2}, {6, 10}};
    g.drawPolygon(tri);
    return QIcon(p);
}

// A label whose text takes the given row colour, used as a key to the row colours.
QWidget *legend(QWidget *parent, const QString &text, ui::OleColor c)
{
    auto *l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::toQColor(c));
    l->setPalette(p);
    return l;
}

} // namespace

frmNewBornRequests::frmNewBornRequests()
{
    setObjectName(QStringLiteral("frmNewBornRequests"));
    setWindowTitle(QStringLiteral("New Born Admission Requests"));
    txtSearch = ui::textBox(this, "txtSearch", 60);
    Option1 = new QRadioButton(QStringLiteral("New Born Name"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Mother Name"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmdSearch = ui::button(this, "cmdSearch", QStringLiteral("Search"));
    auto *advanced = new QGroupBox(QStringLiteral("Advance Search Options"), this);
    Command1 = ui::button(advanced, "Command1", QStringLiteral("Today"));
    Command2 = ui::button(advanced, "Command2", QStringLiteral("Yesterday"));
    dtDate = ui::datePicker(advanced, "dtDate");
    dtDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cmdSearchBydate = ui::button(advanced, "cmdSearchBydate", QStringLiteral("Search by Date"));
    lvwAdmRequests = new ui::ListView(this);
    lvwAdmRequests->setObjectName(QStringLiteral("lvwAdmRequests"));
    // Widths are in twips; IDNum has width 0, so it stays hidden while still carrying the key that
    // pick, selectPicked and revoke read.
    const std::pair<const char *, int> columns[] = {{"New Born", 3000},  {"Birthdate/Admission Date", 2700}, {"Mother", 2600},
                                                    {"Father", 2300},    {"Sex", 500}, {"Weight", 1100}, {"Status", 700},
                                                    {"IDNum", 0}};
    for (const auto &[heading, twips] : columns)
        lvwAdmRequests->addColumn(QLatin1String(heading), twips);
    lvwAdmRequests->header()->setSectionsClickable(true);
    cmdRevoke = ui::button(this, "cmdRevoke", QStringLiteral("Revoke"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("Close"));
    cmdPrint = ui::button(this, "cmdPrint", QStringLiteral("   Print Report      (All Requests)"));
    cmdPrint->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(ui::label(QStringLiteral("Enter search key:"), txtSearch));
    top->addWidget(txtSearch, 1);
    top->addWidget(Option1);
    top->addWidget(Option2);
    top->addWidget(cmdSearch);
    auto *adv = new QHBoxLayout(advanced);
    adv->addWidget(Command1);
    adv->addWidget(Command2);
    adv->addStretch();
    adv->addWidget(dtDate);
    adv->addWidget(cmdSearchBydate);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(legend(this, QStringLiteral("Pending"), kPending));
    bottom->addWidget(legend(this, QStringLiteral("Revoked"), kRevoked));
    bottom->addWidget(legend(this, QStringLiteral("Admitted"), kAdmitted));
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel(QStringLiteral("Click on column header to sort by selected column"), this));
    bottom->addStretch();
    bottom->addWidget(cmdRevoke);
    bottom->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(advanced);
    all->addWidget(lvwAdmRequests, 1);
    all->addLayout(bottom);
    resize(960, 520);

    connect(cmdSearch, &QPushButton::clicked, this, &frmNewBornRequests::search);
    ui::Keys::of(txtSearch).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            // The Return key is cleared once it has started the search, so it is handled here
            // only.
            key = 0;
            search();
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] { load(RequestSearch::Today); });
    connect(Command2, &QPushButton::clicked, this, [this] { load(RequestSearch::Yesterday); });
    connect(cmdSearchBydate, &QPushButton::clicked, this, [this] { load(RequestSearch::OnDate); });
    connect(lvwAdmRequests, &ui::ListView::ColumnClick, this, &frmNewBornRequests::sortBy);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmNewBornRequests::revoke);
    connect(lvwAdmRequests, &QTreeWidget::itemSelectionChanged, this, &frmNewBornRequests::pick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // A failed server read only shows the notice: the date picker then falls back to the local
    // date if gServerDate was never set.
    try {
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    dtDate->setDate(gServerDate.isValid() ? gServerDate.date() : QDate::currentDate());
}

// The header item's UserRole holds the sort marker of a column: "down", "up" or empty when it is
// not the sorted column.
QString frmNewBornRequests::headerPicture(int column) const
{
    return lvwAdmRequests->headerItem()->data(column, Qt::UserRole).toString();
}

void frmNewBornRequests::search()
{
    if (txtSearch->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter search key to filter results."), ui::Buttons::OK, ui::Icon::Information, kSearchNotification);
        return;
    }
    load(Option1->isChecked() ? RequestSearch::NewBornName : RequestSearch::MotherName);
}

void frmNewBornRequests::pick()
{
    if (m_filling)
        return;
    // Items are numbered from 1, so anything below 1 means nothing is selected and the earlier
    // pick is kept.
    const int item = lvwAdmRequests->SelectedItem();
    if (item < 1)
        return;
    m_picked = lvwAdmRequests->subItem(item, IDNum);
    m_pickGone = false;
}

void frmNewBornRequests::load(RequestSearch mode)
{
    // A fresh search forgets the pick; the text and the date are both stored whatever the mode,
    // and each mode uses the part it needs.
    m_picked.clear();
    m_pickGone = false;
    list({mode, txtSearch->text(), dtDate->date()});
}

void frmNewBornRequests::reload()
{
    if (!m_shown)
        return;
    // The refill selects rows by code, so pick is muted and m_picked survives the reload.
    m_filling = true;
    list(*m_shown);
    m_list.finish(); // the picked request may lie past the first screen
    m_filling = false;
    // m_pickGone is set only when there was a pick and no row with its IDNum came back; with no
    // pick it stays false.
    m_pickGone = !selectPicked() && !m_picked.isEmpty();
}

// Scans the rows in order for the first whose IDNum equals m_picked; an empty m_picked never
// matches, so the selection is cleared and false returned.
bool frmNewBornRequests::selectPicked()
{
    ui::ListView &l = *lvwAdmRequests;
    for (int item = 1; item <= l.Count(); ++item)
        if (!m_picked.isEmpty() && l.subItem(item, IDNum) == m_picked) {
            l.setSelectedItem(item);
            l.scrollToItem(l.topLevelItem(item - 1));
            return true;
        }
    l.clearSelection();
    return false;
}

void frmNewBornRequests::list(const Shown &shown)
{
    lvwAdmRequests->clearItems();
    // Stops any partial listing still running from an earlier query before its rows can mix with
    // the new ones.
    m_list.cancel();
    m_shown = shown;
    const RequestSearch mode = shown.mode;
    const QString text = shown.text;
    const QDate date = shown.date;
    // Returning false stops the listing: an empty first part shows the notice, and a later part
    // stops only if addRequests refuses a row.
    const ListInParts::Adder add = [this](db::Recordset &part, bool first) {
        if (first && part.IsEOF()) {
            ui::MsgBox(QStringLiteral("No record found based on key entered."), ui::Buttons::OK, ui::Icon::Information, kSearchNotification);
            return false;
        }
        return addRequests(part);
    };
    try {
        if (mode == RequestSearch::Today || mode == RequestSearch::Yesterday)
            GetServerDate(); // the server's calendar decides which day is today
        // Name and chosen-date searches reuse the server date last read rather than asking again.
        const QDate day = gServerDate.date();
        // a search of a letter or two can bring back every request on file: the first screen
        // shows at once, the rest once the window is painted; a day's births come whole
        if (mode == RequestSearch::NewBornName || mode == RequestSearch::MotherName) {
            m_list.show(*this, [mode, text, date, day](int maxRows, int skipRows) {
                return ListNewBornRequests(mode, text, date, day, {maxRows, skipRows});
            }, add);
        } else {
            db::Recordset rs = ListNewBornRequests(mode, text, date, day);
            add(rs, true);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// Adds one row per record until the end of the set; a request without a birth date shows the error
// and stops there, leaving the rows already added in the list.
bool frmNewBornRequests::addRequests(db::Recordset &rs)
{
    ui::ListView &l = *lvwAdmRequests;
    const ui::ListView::Filling filling(l);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs[QStringLiteral("AdmissionDateTime")].isNull()) {
            ShowErrorNotice(QStringLiteral("The request %1 has no birth date.").arg(rs[QStringLiteral("IDNum")].text()));
            return false;
        }
        const QDateTime birth = rs[QStringLiteral("AdmissionDateTime")].toDateTime();
        // The first column reads "Last, First Middle", so a request with no middle name ends in a
        // trailing space.
        const int item = l.addItem(rs[QStringLiteral("LastName")].text() + QStringLiteral(", ") + rs[QStringLiteral("FirstName")].text() +
                                   u' ' + rs[QStringLiteral("MiddleName")].text());
        l.setSubItem(item, Birth, birth.toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
        // The birth column sorts by the date and time itself, not by its text, which would put
        // 10/1 before 9/30.
        l.setCellSortKey(item, Birth, birth);
        l.setSubItem(item, Mother, rs[QStringLiteral("NameOfMother")].text());
        l.setSubItem(item, Father, rs[QStringLiteral("NameOfFather")].text());
        l.setSubItem(item, Sex, rs[QStringLiteral("Gender")].text());
        const db::Field w = rs[QStringLiteral("Weight")];
        // A weight of 3.25 with its unit shows as "3.25" then the unit; a missing weight leaves
        // only a space and the unit.
        l.setSubItem(item, Weight, (w.isNull() ? QString() : QString::number(w.value().toDouble())) + u' ' +
                                       rs[QStringLiteral("WeightUnit")].text());
        const QString status = rs[QStringLiteral("Status")].text();
        l.setSubItem(item, Status, status);
        l.setSubItem(item, IDNum, rs[QStringLiteral("IDNum")].text());
        l.setItemForeColor(item, colourOf(status));
    }
    return true;
}

void frmNewBornRequests::sortBy(int column)
{
    // The hidden IDNum column is never sorted.
    if (column == IDNum)
        return;
    m_list.finish(); // the whole list is sorted
    QTreeWidgetItem *h = lvwAdmRequests->headerItem();
    // The marker cycles per column: an unmarked or "up" column is sorted ascending and marked
    // "down", a "down" column is sorted descending and marked "up"; every other column loses its
    // marker and arrow.
    const bool descending = headerPicture(column) == u"down";
    for (int c = 0; c < lvwAdmRequests->ColumnCount(); ++c) {
        h->setData(c, Qt::UserRole, QString());
        h->setIcon(c, QIcon());
    }
    h->setData(column, Qt::UserRole, descending ? QStringLiteral("up") : QStringLiteral("down"));
    h->setIcon(column, arrow(descending));
    // the rows move under the selection: the nurse's pick stays
    m_filling = true;
    // The sort routine counts columns from 1, hence column + 1; the Birth column is given a
    // different last argument from the text columns.
    ui::SortListView(*lvwAdmRequests, qint16(column + 1), descending ? 1 : 0, column == Birth ? 2 : 0);
    m_filling = false;
    selectPicked();
}

void frmNewBornRequests::revoke()
{
    ui::ListView &l = *lvwAdmRequests;
    // After a reload lost the pick, the first Revoke only warns and clears it, so a row the nurse
    // did not choose again is never revoked.
    if (m_pickGone) {
        m_pickGone = false;
        m_picked.clear();
        ui::Notify(QStringLiteral("The admission request you selected is no longer in the list. Please select it again."), ui::Icon::Information,
                   kSearchNotification);
        return;
    }
    // the request the nurse sees selected now, read once: the sign-in cannot move it
    const int item = l.SelectedItem();
    if (item < 1) {
        ShowErrorNotice(QStringLiteral("No admission request is selected."));
        return;
    }
    const QString idNum = l.subItem(item, IDNum);
    const QString status = l.subItem(item, Status);
    // Returns true and explains the refusal for a revoked or admitted status; any other status
    // lets the caller go on.
    auto refuse = [](const QString &status) {
        if (status == u"R")
            ui::MsgBox(QStringLiteral("Can't proceed with this transaction.\r\n\r\nAdmission request is already revoked."), ui::Buttons::OK,
                       ui::Icon::Critical, kSearchNotification);
        else if (status == u"Y")
            ui::MsgBox(QStringLiteral("Can't proceed with this transaction. \r\n\r\nPatient is already admitted. Please coordinate with "
                                      "Admitting department."),
                       ui::Buttons::OK, ui::Icon::Critical, kSearchNotification);
        else
            return false;
        return true;
    };
    if (refuse(status))
        return;
    // a request has no amounts: the baby's name and the request's number name it whole
    const RevokeSubject subject{QStringLiteral("Admission request for ") + l.itemText(item).trimmed() + QStringLiteral(" (") + idNum + u')', {}};
    if (!ConfirmRevoke(subject))
        return;
    frmTransaction_UserValidation::instance().setSubject(QStringLiteral("Revoking ") + subject.text());
    // The user must sign in again and give a reason whose length rule comes from
    // NewBornRevokeReasonLength; cancelling stops here.
    if (!ValidateUser(1, false, NewBornRevokeReasonLength()))
        return;
    std::optional<QString> refusal;
    try {
        // An empty result means the revoke was written; otherwise it carries the status the
        // request was found in.
        refusal = RevokeNewBornRequest(idNum, gValidationRemarks, gValidatedUserId);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // On a failed call the list is not refreshed and the pick stays as it was.
        return;
    }
    // The revoked row is picked again so the refreshed list reselects it, now in its new colour.
    m_picked = idNum;
    reload();
    // revoked or admitted elsewhere since the list was read: nothing was written
    if (!refusal)
        ui::Notify(subject.record + QStringLiteral(" revoked."), ui::Icon::Information, kSearchNotification);
    else if (!refuse(*refusal))
        ui::MsgBox(QStringLiteral("Can't proceed with this transaction.\r\n\r\nThe admission request is no longer on file."), ui::Buttons::OK,
                   ui::Icon::Critical, kSearchNotification);
}
