/*
 * Lists the ward's discharge notices so the user can pick one admission. exec calls load, which
 * rebuilds the columns, reads the notices, marks each row with a drawn cleared or not-cleared
 * icon, and sizes the columns to their contents. select stores the chosen row's admission number
 * in m_idNum and sets m_valid before accepting; Close and each new load clear both.
 */
#include "discharge/desk/frmDischargeNotice.h"
#include "discharge/desk/DischargeNoticeData.h"
#include "foundation/ErrorNotice.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sub-item indexes in the order load adds the columns; Patient (0) is the item's own text.
enum Column { Patient, Room, AdmNum, Nurse, NoticeTime };

} // namespace

// Draws a 16-pixel icon: a green disc with a white tick for a cleared notice, a red disc with a
// white bar for an open one. The legend and every row use these same icons.
QIcon noticeIcon(bool cleared)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(cleared ? QColor(0, 150, 0) : QColor(200, 0, 0));
    g.drawEllipse(QRectF(2, 2, 12, 12));
    g.setPen(QPen(Qt::white, 2));
    if (cleared)
        g.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 11), QPointF(11, 5)}));
    else
        g.drawLine(QPointF(5, 8), QPointF(11, 8));
    return QIcon(p);
}

frmDischargeNotice::frmDischargeNotice(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    lvwRequest = new ui::ListView(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    cmdSelect = ui::button(this, "cmdSelect", QStringLiteral("&Select"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    legend->addWidget(imgClear);
    legend->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    legend->addWidget(imgOpen);
    legend->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    legend->addStretch();
    legend->addWidget(cmdSelect);
    legend->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addWidget(lvwRequest);
    all->addLayout(legend);

    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::select);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        m_idNum.clear();
        m_valid = false;
        reject();
    });
    setCancelButton(cmdClose);
}

int frmDischargeNotice::exec()
{
    load();
    return QDialog::exec();
}

void frmDischargeNotice::load()
{
    m_idNum.clear();
    m_valid = false;
    lvwRequest->clear();
    // Setting the column count to 0 makes each load start from no columns before adding the five.
    lvwRequest->setColumnCount(0);
    lvwRequest->addColumn(QStringLiteral("Patient"), 3000);
    lvwRequest->addColumn(QStringLiteral("Room"), 1440);
    lvwRequest->addColumn(QStringLiteral("Adm. #"), 1440);
    lvwRequest->addColumn(QStringLiteral("Discharge Nurse"), 1440);
    lvwRequest->addColumn(QStringLiteral("Notice Time"), 2100);
    imgClear->setPixmap(noticeIcon(true).pixmap(16, 16));
    imgOpen->setPixmap(noticeIcon(false).pixmap(16, 16));
    // The guard restores the cursor when load returns, which is after the column sizing below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        // A failed read keeps the rows added so far and shows the error; the columns are still
        // sized.
        for (const DischargeNoticeLine &n : ReadDischargeNotices()) {
            const int item = lvwRequest->addItem(n.patient);
            lvwRequest->setSubItem(item, Room, n.room);
            lvwRequest->setSubItem(item, AdmNum, n.idNum);
            lvwRequest->setSubItem(item, Nurse, n.dischargeNurse);
            lvwRequest->setSubItem(item, NoticeTime, noticeTimeText(n.noticed));
            lvwRequest->setItemIcon(item, noticeIcon(n.cleared));
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // every column as wide as its heading and its texts, and the list as wide as its columns
    QHeaderView *heads = lvwRequest->header();
    // Each column ends at the larger of the width addColumn set and the width
    // resizeColumnToContents gives, so a column can only grow.
    for (int c = 0; c < lvwRequest->columnCount(); ++c) {
        const int set = heads->sectionSize(c);
        lvwRequest->resizeColumnToContents(c);
        lvwRequest->setColumnWidth(c, std::max(set, heads->sectionSize(c)));
    }
    // The minimum width adds both frame edges, one scroll bar's width and 4 pixels to the header
    // length, so a vertical scroll bar does not cover the last column.
    lvwRequest->setMinimumWidth(heads->length() + 2 * lvwRequest->frameWidth() + lvwRequest->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

void frmDischargeNotice::select()
{
    const int item = lvwRequest->SelectedItem();
    // An item of 0 is taken as no selection: the dialog stays open and m_valid stays false.
    if (item == 0)
        return;
    m_idNum = lvwRequest->subItem(item, AdmNum);
    m_valid = true;
    accept();
}
