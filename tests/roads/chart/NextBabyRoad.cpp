#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using roads::Road;

const QString kFirst = QStringLiteral("126001");
const QString kNext = QStringLiteral("126005");

// Every text the chart shows of a baby, page by page (each page chosen as the nurse does, so
// it loads): boxes, memos, labels and grid cells, each with the control it stands in.
QStringList shownTexts(frmFinal &chart)
{
    QStringList texts{QStringLiteral("caption=") + chart.windowTitle()};
    const auto add = [&](const QWidget &within) {
        for (const QLineEdit *box : within.findChildren<QLineEdit *>()) {
            const QWidget *owner = box->parentWidget();
            if (!qobject_cast<const QAbstractSpinBox *>(owner) && !qobject_cast<const QComboBox *>(owner))
                texts << box->objectName() + u'=' + box->text();
        }
        for (const QTextEdit *memo : within.findChildren<QTextEdit *>())
            texts << memo->objectName() + u'=' + memo->toPlainText();
        for (const QPlainTextEdit *memo : within.findChildren<QPlainTextEdit *>())
            texts << memo->objectName() + u'=' + memo->toPlainText();
        for (const QLabel *label : within.findChildren<QLabel *>())
            texts << label->objectName() + u'=' + label->text();
        for (const ui::FlexGrid *grid : within.findChildren<ui::FlexGrid *>()) {
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    texts << QStringLiteral("%1[%2,%3]=%4").arg(grid->objectName()).arg(r).arg(c).arg(grid->TextMatrix(r, c));
        }
    };
    for (int page = 0; page < chart.tabSSTab1->count(); ++page) {
        if (!Road::choosePage(chart, page)) {
            QTest::qFail(qPrintable(QStringLiteral("page %1 did not come").arg(page)), __FILE__, __LINE__);
            return {};
        }
        add(*chart.tabSSTab1->widget(page));
    }
    for (QLineEdit *box : {chart.txtId, chart.txtPno, chart.txtPatient, chart.txtSex, chart.txtStatus, chart.txtDob, chart.txtAge,
                           chart.txtRoom, chart.txtDateAdmitted, chart.txtDateDischarged, chart.txtDiagnosis, chart.txtDoctor1,
                           chart.txtDoctor2, chart.txtDoctor3, chart.txtPxAccount, chart.txtBloodType, chart.txtHt, chart.txtWt,
                           chart.txtAdiet})
        texts << box->objectName() + u'=' + box->text();
    texts << QStringLiteral("PHIC=") + chart.lblPhilhealth[1]->text();
    return texts;
}

// The lines of `got` that `wanted` lacks, and the reverse, for a failure to show.
QString difference(const QStringList &wanted, const QStringList &got)
{
    QStringList lines;
    for (const QString &t : got)
        if (!wanted.contains(t))
            lines << QStringLiteral("+ ") + t;
    for (const QString &t : wanted)
        if (!got.contains(t))
            lines << QStringLiteral("- ") + t;
    return lines.join(u'\n');
}

} // namespace

// The chart window is kept from one baby to the next: what the nurse saw or typed for the
// first never shows for the next, and what she saves there is the next baby's.
class NextBabyRoad : public roads::RoadTest {
    Q_OBJECT

    int notesOf(const QString &idNum, const QString &text)
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseNotes WHERE IDNum = ? AND Notes = ?"), {idNum, text})["n"]
            .toInt32();
    }

    // "&Back to Patient List", answered: what is typed dropped, then Yes to leave.
    void backToList(frmFinal &chart, bool typed)
    {
        if (typed)
            m_road->boxes().no(QStringLiteral("Not saved for "));
        m_road->boxes().yes(QStringLiteral("Do you want to exit?"));
        QVERIFY(Road::click(chart, QStringLiteral("cmdExit")));
        QTRY_VERIFY(!frmFinal::isLoaded());
        m_road->boxes().verifyDone();
    }

    void saveNote(frmFinal &chart, const QString &text)
    {
        QVERIFY(Road::choosePage(chart, 4));
        QVERIFY(Road::type(*chart.nurseNotes, QStringLiteral("txtNotesEntry"), text));
        m_road->modals().expect("frmTransaction_UserValidation", Road::signIn());
        QVERIFY(Road::click(*chart.nurseNotes, QStringLiteral("cmdSaveNotes_0")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

private slots:
    void theNextBabyShowsAsInAChartOfHerOwn()
    {
        // the next baby in a chart window of her own, as the program's first opening makes it
        frmFinal *chart = m_road->openChart(kNext);
        QVERIFY(chart);
        const QStringList fresh = shownTexts(*chart);
        QVERIFY(!fresh.isEmpty());
        backToList(*chart, false);

        // the first baby: a note of hers saved, every page seen, another note typed, not saved
        QCOMPARE(m_road->openChart(kFirst), chart);
        saveNote(*chart, QStringLiteral("Pink, active, first baby's note"));
        const QStringList first = shownTexts(*chart);
        const QString name = chart->txtPatient->text().trimmed();
        const QString hospNum = chart->txtPno->text().trimmed();
        QVERIFY(!name.isEmpty());
        QVERIFY(Road::choosePage(*chart, 4));
        QVERIFY(Road::type(*chart->nurseNotes, QStringLiteral("txtNotesEntry"), QStringLiteral("Typed for the first baby")));
        backToList(*chart, true);

        // the same window for the next baby
        QCOMPARE(m_road->openChart(kNext), chart);
        QCOMPARE(chart->txtId->text(), kNext);
        const QStringList reused = shownTexts(*chart);
        QVERIFY2(reused == fresh, qPrintable(difference(fresh, reused)));
        for (const QString &text : reused) {
            for (const QString &mark : {kFirst, name, QStringLiteral("first baby")})
                QVERIFY2(!text.contains(mark) || fresh.contains(text), qPrintable(text));
            QVERIFY2(!text.endsWith(u'=' + hospNum) || fresh.contains(text), qPrintable(text));
        }
        QVERIFY(first != reused);

        // a save in her chart is hers alone
        saveNote(*chart, QStringLiteral("Saved in the kept window"));
        QCOMPARE(notesOf(kNext, QStringLiteral("Saved in the kept window")), 1);
        QCOMPARE(notesOf(kFirst, QStringLiteral("Saved in the kept window")), 0);
        QCOMPARE(notesOf(kFirst, QStringLiteral("Typed for the first baby")), 0);
        backToList(*chart, false);
    }
};

NURSERY_TEST(NextBabyRoad)
#include "NextBabyRoad.moc"
