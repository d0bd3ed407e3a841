#include "records/transcription/frmTranscriptionStatus.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/CurrentChart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/transcription/TranscriptionData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void refuse(const QString &what)
{
    ui::MsgBox(QStringLiteral("Can't Revoke this Transcription! It is already been ") + what + u'.', ui::Buttons::OK, ui::Icon::Warning,
               QStringLiteral("Notification"));
}

} // namespace

const ui::ColumnTable &frmTranscriptionStatus::columns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral(" "), 1, {}},
        {"TRANSNUM", QStringLiteral("TRANSNUM"), 1000, Qt::AlignLeft},
        {"PATIENT NAME", QStringLiteral("PATIENT NAME "), 3500, Qt::AlignHCenter},
        {"CODE", QStringLiteral("CODE"), 600, Qt::AlignLeft},
        {"DESCRIPTION", QStringLiteral("DESCRIPTION"), 2650, Qt::AlignLeft},
        {"ASSESS #", QStringLiteral("ASSESS #"), 1000, Qt::AlignLeft},
        {"AMOUNT", QStringLiteral("AMOUNT"), 1, Qt::AlignLeft},
        {"STATUS", QStringLiteral("STATUS"), 2000, Qt::AlignLeft},
    };
    return columns;
}

frmTranscriptionStatus::frmTranscriptionStatus(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    MSHFlexAssess = new ui::FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    MSHFlexAssess->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    lblMessage = new QLabel(QStringLiteral("Double click the request to cancel/revoke."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("&Revoke"));
    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("&Close"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMessage, 1);
    bottom->addWidget(cmdOption[0]);
    bottom->addWidget(cmdOption[1]);
    auto *box = new QVBoxLayout(this);
    box->addWidget(MSHFlexAssess, 1);
    box->addLayout(bottom);
    resize(1020, 420);

    connect(cmdOption[0], &QPushButton::clicked, this, &frmTranscriptionStatus::Revoke);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(MSHFlexAssess, &ui::FlexGrid::DblClick, this, &frmTranscriptionStatus::Revoke);
    LoadList();
}

void frmTranscriptionStatus::LoadList()
{
    MSHFlexAssess->Clear();
    MSHFlexAssess->setRows(2);
    columns().apply(*MSHFlexAssess);
    bool any = false;
    try {
        const db::Recordset rs = LoadTranscriptionStatus(gCurrentChart.idNum);
        any = rs.RecordCount() > 0;
        if (any)
            MSHFlexAssess->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    MSHFlexAssess->setEnabled(any);
    cmdOption[0]->setEnabled(any);
}

void frmTranscriptionStatus::Revoke()
{
    const int row = MSHFlexAssess->Row();
    const QString status = columns().text(*MSHFlexAssess, row, "STATUS").trimmed();
    if (status == QLatin1String("REVOKED")) {
        refuse(QStringLiteral("REVOKED"));
        return;
    }
    if (status.startsWith(QLatin1String("OR"))) {
        refuse(QStringLiteral("PROCESSED BY the PHARMACY"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to revoke this transcription?"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirmation"))
        != ui::Answer::Yes)
        return;
    try {
        // the pharmacy may have processed it since the list was read
        if (!RevokeTranscriptionNote(gCurrentChart.idNum, columns().text(*MSHFlexAssess, row, "CODE"),
                                     columns().text(*MSHFlexAssess, row, "ASSESS #")))
            refuse(QStringLiteral("PROCESSED BY the PHARMACY"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    LoadList();
}
