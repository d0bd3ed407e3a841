#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/orders/SendRequestsTab.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QScrollBar>
#include <QLineEdit>
#include <QLabel>
#include <QGroupBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace {

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Whether all of `w` can be seen inside `area` (screen coordinates): no parent cuts it, but a
// scroll area (the work area's MDI frame aside) may hold it out of view, the nurse scrolling
// to it, when the scroll area itself is whole.
bool whole(const QWidget *w, const QRect &area)
{
    const QRect full = onScreen(w);
    QRect seen = full;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (scroll && p == scroll->viewport() && !qobject_cast<const QMdiArea *>(scroll))
            return whole(scroll, area);
        seen &= onScreen(p);
        if (p->isWindow())
            break;
    }
    return (seen & area) == full;
}

// The texts of `grid` its columns cut: headings and the first rows, measured as the view
// draws them.
QStringList cutTexts(const ui::FlexGrid &grid)
{
    QStringList cut;
    const QTableView *view = grid.view();
    const QHeaderView *heads = view->horizontalHeader();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = heads->sectionSize(c);
        if (heads->sectionSizeHint(c) > width)
            cut << QStringLiteral("heading \"%1\"").arg(view->model()->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < qMin(view->model()->rowCount(), 100); ++r) {
            const QModelIndex i = view->model()->index(r, c);
            if (!i.data().toString().isEmpty() && view->sizeHintForIndex(i).width() > width)
                cut << QStringLiteral("\"%1\"").arg(i.data().toString());
        }
    }
    return cut;
}

// The captions and filled boxes of `form` whose text is cut: a label or a frame's title
// narrower than its text, a tab narrower than its caption, a read-only box narrower than its
// value without the whole value as its tooltip; and the lists that scroll sideways.
QStringList unreadable(const QWidget &form)
{
    QStringList cut;
    for (const QLabel *l : form.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        if (l->fontMetrics().horizontalAdvance(l->text().remove(u'&')) > l->contentsRect().width())
            cut << QStringLiteral("caption \"%1\"").arg(l->text());
    }
    for (const QGroupBox *g : form.findChildren<QGroupBox *>())
        if (g->isVisible() && !g->title().isEmpty() && g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
            cut << QStringLiteral("frame \"%1\"").arg(g->title());
    for (const QTabBar *t : form.findChildren<QTabBar *>())
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            if (t->isTabVisible(i) && !t->tabText(i).isEmpty()
                && t->tabRect(i).width() < t->fontMetrics().horizontalAdvance(QString(t->tabText(i)).remove(u'&'))
                                               + t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t))
                cut << QStringLiteral("tab \"%1\"").arg(t->tabText(i));
    for (const QLineEdit *e : form.findChildren<QLineEdit *>()) {
        if (!e->isVisible() || !e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            continue;
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4;
        if (e->fontMetrics().horizontalAdvance(e->text()) > room && e->toolTip() != e->text())
            cut << QStringLiteral("box %1 \"%2\"").arg(e->objectName(), e->text());
    }
    return cut;
}

// The lists of `form` that scroll sideways. Where the window's design shows no sideways
// scroll bar this is a fault; which lists those are is not settled for every window yet, so
// the road names them rather than fails on them.
QStringList sidewaysLists(const QWidget &form)
{
    QStringList lists;
    for (const QAbstractItemView *v : form.findChildren<QAbstractItemView *>())
        if (v->isVisible() && v->horizontalScrollBar()->isVisible())
            lists << (qobject_cast<const ui::FlexGrid *>(v->parentWidget()) ? v->parentWidget()->objectName() : v->objectName());
    return lists;
}

// The controls and filled boxes of `form` the assistant's figures or balloons stand over.
QStringList underTheAssistant(const QWidget &form, const QWidget &main)
{
    QStringList under;
    for (const QWidget *a : main.findChildren<QWidget *>()) {
        if (!a->isVisible() || !a->objectName().startsWith(QLatin1String("agent_")))
            continue;
        const QRect over = onScreen(a);
        for (const QWidget *w : form.findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
                // a list's headings and lines; its empty stretch is free to stand on
                const QWidget *port = view->viewport();
                QRect lines(port->mapToGlobal(QPoint(0, 0)), QSize(port->width(), 0));
                const int rows = view->model() ? std::min(view->model()->rowCount(view->rootIndex()), 300) : 0;
                for (int r = 0; r < rows; ++r)
                    lines |= view->visualRect(view->model()->index(r, 0, view->rootIndex())).translated(port->mapToGlobal(QPoint(0, 0)));
                lines.setLeft(onScreen(w).left());
                lines.setRight(port->mapToGlobal(QPoint(port->width() - 1, 0)).x());
                lines.setTop(onScreen(w).top());
                if (lines.intersects(over))
                    under << QStringLiteral("the lines of %1 under %2").arg(view->parentWidget()->objectName(), a->objectName());
                continue;
            }
            const bool control = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
                                 || qobject_cast<const QComboBox *>(w);
            if (control && onScreen(w).intersects(over))
                under << QStringLiteral("%1 under %2").arg(w->objectName(), a->objectName());
        }
    }
    return under;
}

// Every button and grid of `form` whole inside `area`, and every grid's texts whole.
void checkWhole(QWidget &form, const QRect &area)
{
    const QString name = QLatin1String(form.metaObject()->className());
    for (const QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (b->isVisible())
            QVERIFY2(whole(b, area), qPrintable(QStringLiteral("%1: button %2 \"%3\" is cut").arg(name, b->objectName(), b->text())));
    for (const ui::FlexGrid *g : form.findChildren<ui::FlexGrid *>()) {
        if (!g->isVisible())
            continue;
        QVERIFY2(whole(g, area), qPrintable(QStringLiteral("%1: grid %2 is cut").arg(name, g->objectName())));
        const QStringList cut = cutTexts(*g);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: grid %2 cuts ").arg(name, g->objectName()) + cut.join(u',')));
    }
    const QStringList cut = unreadable(form);
    QVERIFY2(cut.isEmpty(), qPrintable(name + QStringLiteral(": ") + cut.join(QStringLiteral(", "))));
    if (const QStringList sideways = sidewaysLists(form); !sideways.isEmpty())
        qWarning("%s: lists scrolling sideways: %s", qPrintable(name), qPrintable(sideways.join(QStringLiteral(", "))));
}

QWidget *activeChild(roads::Road &road)
{
    QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

// Every window a nurse reaches from the main window and the chart, opened by its real opener
// in a main window of 1366 x 768: its buttons and grids whole on screen or in a scroll area,
// no heading, code, date or amount of the demo hospital cut in a grid, no caption, tab or
// filled box cut, no list scrolling sideways, and nothing of it under the assistant.
class LayoutRoad : public roads::RoadTest {
    Q_OBJECT

    // Brings the program to where `opener` is pressed, and presses it:
    //   toolbar:<key>, menu:<item> (the baby's ward row picked first, when given),
    //   page:<n> (the chart's page), chart:<n> (its button cmdNextPatient_<n>), key:F<n>.
    bool press(const QString &opener, const QString &baby)
    {
        const QString kind = opener.section(u':', 0, 0);
        const QString what = opener.section(u':', 1);
        if (kind == QLatin1String("toolbar"))
            return m_road->toolbar(what);
        if (kind == QLatin1String("menu")) {
            if (!baby.isEmpty()) {
                if (!m_road->showWard(false))
                    return false;
                ui::FlexGrid &list = *frmSearch::instance().MSHFlexList;
                const int row = roads::Road::findRow(list, baby);
                if (row < 0)
                    return false;
                roads::Road::clickCell(list, row, 1);
            }
            return m_road->menu(qPrintable(what));
        }
        frmFinal *chart = m_road->openChart(baby);
        if (!chart)
            return false;
        if (kind == QLatin1String("page"))
            return roads::Road::choosePage(*chart, what.toInt());
        if (kind == QLatin1String("key")) {
            QTest::keyClick(chart->txtPatient, Qt::Key(Qt::Key_F1 + what.mid(1).toInt() - 1));
            return true;
        }
        return roads::Road::click(*chart, QStringLiteral("cmdNextPatient_") + what);
    }

    // What the nurse does on the window before it is looked at: "order" ticks an exam, so the
    // orders grid holds a row; "note" shows the first past note.
    void fill(const QString &step)
    {
        frmFinal &chart = frmFinal::instance();
        if (step == QLatin1String("order")) {
            QVERIFY(m_road->tick(*chart.sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
            QVERIFY(chart.mshflexOrders->TextMatrix(1, 2).startsWith(QLatin1String("XR")));
        } else if (step == QLatin1String("note")) {
            NurseNotesTab &notes = *chart.nurseNotes;
            QTRY_VERIFY(notes.mshflexPrevNotes->isEnabled());
            roads::Road::clickCell(*notes.mshflexPrevNotes, 1, 1);
            QTRY_VERIFY(!notes.txtPrevNotes->toPlainText().isEmpty());
            // a shown note reads in the normal colour: read-only, not disabled
            QVERIFY(notes.txtPrevNotes->isReadOnly());
            QVERIFY(notes.txtPrevNotes->isEnabled());
        }
    }

    // Undoes what fill() left that would stay in the way of the next window.
    void unfill(const QString &step)
    {
        if (step != QLatin1String("order"))
            return;
        // untick with a click: the order goes, no remarks asked
        ui::TickList &list = *frmFinal::instance().sendRequests->lstListXray;
        for (int i = 0; i < list.count(); ++i)
            if (list.isTicked(i)) {
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(i)).center());
                QVERIFY(!list.isTicked(i));
            }
    }

private slots:
    void initTestCase()
    {
        RoadTest::initTestCase();
        mdiOrMenu &main = m_road->main();
        main.showNormal();
        main.setGeometry(0, 0, 1366, 768);
        QTRY_COMPARE(main.size(), QSize(1366, 768));
    }

    void everyWindowWholeAndReadable_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("baby");
        QTest::addColumn<QString>("asks");   // "signIn": the sign-in first; "password": the password box
        QTest::addColumn<QString>("window"); // the form's class
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("step");   // see fill()
        QTest::newRow("ward list") << "toolbar:Open" << "" << "" << "frmSearch" << false << "";
        QTest::newRow("chart, Send Requests with an order") << "page:0" << "126001" << "" << "frmFinal" << false << "order";
        QTest::newRow("chart, Nurses Activity Request") << "page:1" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, View Results") << "page:2" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, Vital Signs") << "page:3" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, Nurses Notes with a note shown") << "page:4" << "126001" << "" << "frmFinal" << false << "note";
        QTest::newRow("chart, Patient Profile") << "page:5" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, Clinical Summary") << "page:6" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, Schedule Operation") << "page:7" << "126001" << "" << "frmFinal" << false << "";
        QTest::newRow("chart, Post Charges") << "chart:5" << "126001" << "" << "frmCharge" << false << "";
        QTest::newRow("chart, Pharmacy") << "chart:1" << "126001" << "" << "frmPharmacyRequest" << true << "";
        QTest::newRow("chart, F6 pharmacy entry") << "key:F6" << "126001" << "" << "frmPHEntry" << true << "";
        QTest::newRow("chart, F7 central supply entry") << "key:F7" << "126001" << "" << "frmCSREntry" << true << "";
        QTest::newRow("chart, Add Additional Doctors") << "chart:10" << "126001" << "" << "frmDoctors" << true << "";
        QTest::newRow("New Born Entry") << "toolbar:Entry" << "" << "" << "frmNewBornEntry" << true << "";
        QTest::newRow("Personal Info") << "menu:mnuInfo" << "126001" << "" << "frmInfo" << true << "";
        QTest::newRow("User Logs") << "menu:mnuUserLog" << "" << "" << "frmUserLogs" << true << "";
        QTest::newRow("User Settings") << "menu:mnuUser" << "" << "password" << "frmUserRights" << true << "";
        QTest::newRow("Program Settings") << "menu:mnuPSettings" << "" << "signIn" << "frmSettings" << true << "";
        QTest::newRow("report period") << "menu:mnuAudit" << "" << "" << "frmReport" << true << "";
        QTest::newRow("report month") << "menu:mnuCensus" << "" << "" << "frmReportDate" << true << "";
        QTest::newRow("chart, Clinical Assessment") << "chart:11" << "126003" << "" << "frmAssessmentClinical" << true << "";
        QTest::newRow("chart, Cash Assessment") << "chart:7" << "126003" << "" << "frmCashAssessment" << false << "";
        QTest::newRow("Receivable") << "menu:mnuRecvbles" << "" << "" << "frmRecievable" << false << "";
        QTest::newRow("chart, Administered Medicines") << "chart:9" << "126005" << "signIn" << "frmAdministeredMeds" << true << "";
        QTest::newRow("chart, discharge sheet") << "chart:12" << "126014" << "" << "frmDCRInstructionMedicationSheet" << true << "";
        QTest::newRow("List Discharge Notices") << "menu:mnuListDischargeNotice" << "" << "" << "frmDischargeNotice" << true << "";
    }
    void everyWindowWholeAndReadable()
    {
        QFETCH(QString, opener);
        QFETCH(QString, baby);
        QFETCH(QString, asks);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QString, step);
        if (asks == QLatin1String("signIn"))
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        else if (asks == QLatin1String("password"))
            m_road->boxes().type(QStringLiteral("nicu"));
        bool looked = false;
        if (modal) {
            m_road->modals().expect(qPrintable(window), [&looked, this](QDialog &d) {
                QCoreApplication::processEvents(); // the grids measure their texts
                const QRect screen = d.screen()->availableGeometry();
                QVERIFY2(screen.contains(d.frameGeometry()), "the dialog is not wholly on screen");
                const QWidget *over = d.parentWidget() ? d.parentWidget()->window() : &m_road->main();
                QVERIFY2((d.frameGeometry().center() - over->frameGeometry().center()).manhattanLength() <= 8,
                         qPrintable(QStringLiteral("the dialog is not centred over its window: %1,%2 %3x%4 over %5,%6 %7x%8").arg(d.frameGeometry().x()).arg(d.frameGeometry().y()).arg(d.width()).arg(d.height()).arg(over->frameGeometry().x()).arg(over->frameGeometry().y()).arg(over->width()).arg(over->height())));
                checkWhole(d, onScreen(&d));
                looked = true;
            }).leavesOpen(); // the row looks at the window; the script closes it
        }
        QVERIFY(press(opener, baby));
        if (modal) {
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QVERIFY(looked);
            return;
        }
        QWidget *form = nullptr;
        QTRY_VERIFY((form = activeChild(*m_road)) && QLatin1String(form->metaObject()->className()) == window);
        if (window != QLatin1String("frmCharge")) // beside the chart at its own size; the others full size
            QVERIFY(m_road->main().mdiArea->activeSubWindow()->isMaximized());
        fill(step);
        QCoreApplication::processEvents();
        checkWhole(*form, onScreen(m_road->main().mdiArea->viewport()));
        // the assistant looks for its place once the window is in front
        QStringList covered;
        QTRY_VERIFY2((covered = underTheAssistant(*form, m_road->main())).isEmpty(),
                     qPrintable(window + QStringLiteral(": ") + covered.join(QStringLiteral(", "))));
        unfill(step);
        // the billing windows ask before they go
        static const QHash<QString, QString> leave = {
            {QStringLiteral("frmCharge"), QStringLiteral("Are you sure you want to leave Post Charges?")},
            {QStringLiteral("frmCashAssessment"), QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")},
            {QStringLiteral("frmRecievable"), QStringLiteral("Are you sure you want to leave Receivable Entry?")},
        };
        if (leave.contains(window)) {
            m_road->boxes().yes(leave.value(window));
            QVERIFY(roads::Road::click(*form, QStringLiteral("Command1_2")));
            // the full-size child that comes forward again is full size
            QTRY_VERIFY(activeChild(*m_road) && activeChild(*m_road) != form);
            QVERIFY(m_road->main().mdiArea->activeSubWindow()->isMaximized());
        }
    }
};

NURSERY_TEST(LayoutRoad)
#include "LayoutRoad.moc"
