#pragma once
// What a report command asked of its dialogs and of the report engine, for the tests of the
// report runners (the main menu's, the chart's station reports).
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/reports/ReportDialogs.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "server/demo/DemoHospital.h"
#include "support/TestDatabase.h"
#include "platform/ui/GridColumns.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Answers every report dialog the command shows, as a nurse would: the range from..to, the
// day `day`, the location MAIN PHARMACY, the item `itemCode`. The dialog kinds in `cancel`
// are cancelled instead. Records "kind:caption" of each dialog shown.
class DialogAnswerer {
public:
    QSet<QString> cancel;
    QString itemCode = QStringLiteral("D1");
    QDate from = QDate(2024, 3, 1), to = QDate(2024, 3, 31), day = QDate(2024, 3, 15);
    QStringList shown;

    DialogAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

private:
    void answer()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last)
            return;
        m_last = w;
        const QString kind = QString::fromLatin1(w->metaObject()->className()).section(u':', -1);
        shown << kind + u':' + w->windowTitle();
        const bool no = cancel.contains(kind);
        if (auto *d = qobject_cast<frmReport *>(w)) {
            d->dtpFrom->setDate(from);
            d->dtpTo->setDate(to);
            (no ? d->cmdOption_1 : d->cmdOption_0)->click();
        } else if (auto *d = qobject_cast<frmReportDate *>(w)) {
            d->dtpDate->setDate(day);
            (no ? d->cmdOption_1 : d->cmdOption_0)->click();
        } else if (auto *d = qobject_cast<frmLocation *>(w)) {
            d->cboLocation->setCurrentIndex(d->cboLocation->findText(QStringLiteral("MAIN PHARMACY")));
            (no ? d->cmdCommand_0 : d->cmdCommand_1)->click();
        } else if (auto *d = qobject_cast<components::frmDrugList *>(w)) {
            for (int r = 1; r < d->grdItems->Rows(); ++r)
                if (components::DrugListColumns().text(*d->grdItems, r, "ItemID") == itemCode)
                    d->grdItems->setRow(r);
            (no ? d->cmdCancel : d->cmdOK)->click();
        } else {
            QFAIL(qPrintable(QStringLiteral("unexpected window ") + kind));
        }
    }
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// What the runner asked of the engine.
struct RecordedReports {
    QStringList opened; // file names
    QList<QVariantList> values;
    QStringList offered; // export titles
    struct Shown {
        bool tree;
        QString caption;
        bool modal;
    };
    QList<Shown> shown;
};

// Points the runner's engine at `r`; with `realOpen` the report is opened as well, with
// `realExport` the export offer is the real one.
inline void recordReports(RecordedReports &r, bool realOpen = false, bool realExport = false)
{
    reportOutput().open = [&r, realOpen](const QString &path, const QVariantList &values) {
        r.opened << QFileInfo(path).fileName();
        r.values << values;
        if (realOpen)
            OpenReport(path, values);
    };
    if (!realExport)
        reportOutput().offerExport = [&r](const QString &title) {
            r.offered << title;
            return false;
        };
    reportOutput().show = [&r](bool tree, const QString &caption, bool modal) { r.shown.push_back({tree, caption, modal}); };
}

// The demo hospital on `c`, as of noon today (the server clock fixed there), with the
// hospital's name and the station the demo rows use. The rights rows the database held are
// dropped: the demo nurses bring their own. Returns that noon.
inline QDateTime seedDemoForReports(db::Connection &c)
{
    const QDateTime now(QDate::currentDate(), QTime(12, 0));
    c.setFixedServerTime(now);
    gServerDate = now;
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseUserRights"));
    // as the owner: the demo sets its counters, which the application role only moves forward
    TestDatabase::asOwner(c, [&](db::Connection &owner) {
        owner.setFixedServerTime(now);
        server::seedDemoHospital(owner, now);
    });
    gStationCode = QStringLiteral("NIC");
    gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
    return now;
}

// Opens and renders every report the runner opens, previewing none; the file of each report
// that shows no row, or not the hospital's name, goes to `empty`.
inline void renderReports(QStringList &empty)
{
    reportOutput().open = [&empty](const QString &path, const QVariantList &values) {
        OpenReport(path, values);
        const auto doc = gReport->render();
        if (doc->tables().front().values.empty() || !doc->pageTexts(0).contains(gCompany))
            empty << QFileInfo(path).fileName();
    };
    reportOutput().show = [](bool, const QString &, bool) {};
}

} // namespace testsupport
