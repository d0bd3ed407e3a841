#include "chart/notes/NurseNotesTab.h"
#include "foundation/admission/Admission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/Globals.h"
#include "foundation/state/ReportState.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/procedures/chart/NotesProcedures.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

using testsupport::MessageScript;
using testsupport::validateAs;

namespace {

const QDateTime kServerNow(QDate(2026, 12, 10), QTime(20, 5, 7));

void addNote(db::Connection &c, int transNum, const QString &author, const QDateTime &written, const QString &text)
{
    server::insertRow(c, "STATION.tbNurseNotes",
                      {{"TransNum", transNum}, {"IDNum", "126001"}, {"TransDate", written}, {"Dayshift", "6AM-2PM"},
                       {"Notes", text}, {"UserID", author}, {"StationID", "NIC"}, {"EncodeDate", written}});
}

} // namespace

class NurseNotesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    std::unique_ptr<QWidget> m_host;
    QLineEdit *m_txtId = nullptr;
    QLineEdit *m_txtDateAdmitted = nullptr;
    NurseNotesTab *m_tab = nullptr;

    db::Connection &conn() { return m_db->conn(); }
    NurseNotesTab &tab() { return *m_tab; }
    int notes() { return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbNurseNotes"))[0].toInt32(); }
    QString stored(int transNum, const char *column = "Notes")
    {
        return conn()
            .Query(QStringLiteral("SELECT %1 FROM STATION.tbNurseNotes WHERE TransNum = ?").arg(QLatin1String(column)), {transNum})[0]
            .text();
    }
    QString cell(int row, const char *key) { return NurseNotesTab::ListColumns().text(*tab().mshflexPrevNotes, row, key); }
    void clickRow(int row)
    {
        tab().mshflexPrevNotes->setRow(row);
        tab().mshflexPrevNotes_Click();
    }
    // Two notes, the list loaded: 1 by N002 (REYES, ANA) in row 2, 2 by N003 in row 1.
    void twoNotes()
    {
        addNote(conn(), 1, QStringLiteral("N002"), QDateTime(QDate(2026, 12, 9), QTime(7, 30)), QStringLiteral("first note"));
        addNote(conn(), 2, QStringLiteral("N003"), QDateTime(QDate(2026, 12, 10), QTime(9, 15, 20)), QStringLiteral("second note"));
        tab().LoadNurseNotes();
    }
    // Row 2 (note 1, REYES) shown and, as its author, opened for editing.
    void editFirstNote()
    {
        twoNotes();
        clickRow(2);
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveNotes[1]->click();
        QVERIFY(tab().cmdSaveNotes[2]->isEnabled());
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addStationSettings(conn());
        fixtures::addAdmission(conn());
        fixtures::addNurse(conn(), QStringLiteral("N003"), QStringLiteral("nurse"), QStringLiteral("|1"), QStringLiteral("SANTOS"),
                           QStringLiteral("MARIA"));
        fixtures::addNurse(conn(), QStringLiteral("N002"), QStringLiteral("nurse"), QStringLiteral("|1"), QStringLiteral("REYES"),
                           QStringLiteral("ANA"));
        conn().setFixedServerTime(kServerNow);
        gStationCode = QStringLiteral("NIC");
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        m_txtId = new QLineEdit(QStringLiteral("126001"), m_host.get());
        m_txtDateAdmitted = new QLineEdit(QStringLiteral("12/01/2026 08:00:00 AM"), m_host.get());
        m_tab = new NurseNotesTab(m_txtId, m_txtDateAdmitted, m_host.get());
        layout->addWidget(m_txtId);
        layout->addWidget(m_tab);
        m_host->show();
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }
    void cleanup()
    {
        m_host.reset();
        ui::unloadAll();
        resetReportGlobals();
        m_db.reset();
    }

    // The shift follows the server hour; the entry date stays between the admission date
    // and the server date, and the time is the server's.
    void loadPresets_data()
    {
        QTest::addColumn<QTime>("serverTime");
        QTest::addColumn<QString>("shift");
        QTest::newRow("05:59") << QTime(5, 59, 59) << "10PM-6AM";
        QTest::newRow("06:00") << QTime(6, 0) << "6AM-2PM";
        QTest::newRow("14:59") << QTime(14, 59, 59) << "6AM-2PM";
        QTest::newRow("15:00") << QTime(15, 0) << "2PM-10PM";
        QTest::newRow("22:59") << QTime(22, 59, 59) << "2PM-10PM";
        QTest::newRow("23:00") << QTime(23, 0) << "10PM-6AM";
        QTest::newRow("00:30") << QTime(0, 30) << "10PM-6AM";
    }
    void loadPresets()
    {
        QFETCH(QTime, serverTime);
        QFETCH(QString, shift);
        conn().setFixedServerTime(QDateTime(kServerNow.date(), serverTime));
        tab().LoadNurseNotes();
        QCOMPARE(tab().cboShift[0]->currentText(), shift);
        QCOMPARE(tab().dtpNotes_0->date(), kServerNow.date());
        QCOMPARE(tab().dtpNotes_0->minimumDate(), QDate(2026, 12, 1));
        QCOMPARE(tab().dtpNotes_0->maximumDate(), kServerNow.date());
        QCOMPARE(tab().dtpNotes_1->time(), serverTime);
        QVERIFY(!tab().mshflexPrevNotes->isEnabled()); // no notes yet
    }

    // The list: one row per note with the author's name, the note number hidden; a click
    // shows the note and enables Edit and Print.
    void listAndShow()
    {
        twoNotes();
        QVERIFY(tab().mshflexPrevNotes->isEnabled());
        QCOMPARE(tab().mshflexPrevNotes->Rows(), 3);
        QCOMPARE(cell(1, "Date / Time"), QStringLiteral("12/10/2026 09:15:20 AM"));
        QCOMPARE(cell(1, "Author"), QStringLiteral("SANTOS, MARIA"));
        QCOMPARE(cell(1, "UserID"), QStringLiteral("N003"));
        QCOMPARE(cell(2, "TransNum"), QStringLiteral("1"));
        QCOMPARE(tab().mshflexPrevNotes->ColWidth(5), 0);
        clickRow(1);
        QCOMPARE(tab().lblInfo_13->text(), QStringLiteral(" SANTOS, MARIA"));
        QCOMPARE(tab().txtPrevNotes->toPlainText(), QStringLiteral("second note"));
        QCOMPARE(tab().dtpNotes_2->date(), QDate(2026, 12, 10));
        QCOMPARE(tab().dtpNotes_3->time(), QTime(9, 15, 20));
        QCOMPARE(tab().cboShift[1]->currentText(), QStringLiteral("6AM-2PM"));
        QVERIFY(tab().cmdSaveNotes[1]->isEnabled());
        QVERIFY(tab().cmdNotesPrint->isEnabled());
        QVERIFY(!tab().cmdSaveNotes[2]->isEnabled());
        QVERIFY(tab().txtPrevNotes->isReadOnly());
        QVERIFY(!tab().cboShift[1]->isEnabled());

        // A note deleted since the list was read: Print off, the fields keep what they showed.
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE TransNum = 1"));
        clickRow(2);
        QVERIFY(!tab().cmdNotesPrint->isEnabled());
        QCOMPARE(tab().txtPrevNotes->toPlainText(), QStringLiteral("second note"));
    }

    // A new note after the validation: the apostrophe stored as typed, the box
    // emptied with Save on again, the list reloaded. A box of blanks is a note; an empty
    // one is refused.
    void save()
    {
        tab().LoadNurseNotes();
        tab().dtpNotes_0->setDate(QDate(2026, 12, 9));
        tab().dtpNotes_1->setTime(QTime(16, 45, 10));
        tab().cboShift[0]->setCurrentText(QStringLiteral("2PM-10PM"));
        tab().txtNotesEntry->setPlainText(QStringLiteral("Baby's cry is strong"));
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveNotes[0]->click();
        const db::Recordset rs = conn().Query(QStringLiteral("SELECT * FROM STATION.tbNurseNotes"));
        QCOMPARE(int(rs.rows().size()), 1);
        QCOMPARE(rs["Notes"].text(), QStringLiteral("Baby's cry is strong"));
        QCOMPARE(rs["IDNum"].text(), QStringLiteral("126001"));
        QCOMPARE(rs["UserID"].text(), QStringLiteral("N002"));
        QCOMPARE(rs["StationID"].text(), QStringLiteral("NIC"));
        QCOMPARE(rs["Dayshift"].text(), QStringLiteral("2PM-10PM"));
        QCOMPARE(rs["TransDate"].toDateTime(), QDateTime(QDate(2026, 12, 9), QTime(16, 45, 10)));
        QCOMPARE(tab().txtNotesEntry->toPlainText(), QString());
        QVERIFY(tab().cmdSaveNotes[0]->isEnabled());
        QCOMPARE(tab().dtpNotes_0->date(), kServerNow.date());
        QCOMPARE(cell(1, "Author"), QStringLiteral("REYES, ANA"));

        {
            MessageScript boxes;
            boxes.ok(QStringLiteral("No data to save?"));
            tab().cmdSaveNotes[0]->click();
            boxes.verifyDone();
            QVERIFY(!tab().cmdSaveNotes[0]->isEnabled());
        }
        tab().txtNotesEntry->setPlainText(QStringLiteral("   "));
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveNotes[0]->click();
        QCOMPARE(notes(), 2);
        QCOMPARE(stored(2), QStringLiteral("   "));
    }

    // A paste (clipboard and Ctrl+V) that would take the note past its column is refused whole,
    // the limit named, and the note stays as it was; one that fits is taken. Typing stops at the
    // limit wherever the caret stands, never cutting the end of the note. What the box holds is
    // saved whole.
    void noteKeepsColumnSize_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("caretAtStart");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: the paste is taken
        QTest::addColumn<QString>("kept");    // "h" held, "p" pasted, then what was typed
        QTest::newRow("paste 8,100") << 0 << false << 8100 << QString() << "at most 8,000 characters, and with it the box would hold 8,100"
                                     << QString();
        QTest::newRow("paste one past onto text") << 10 << false << 7991 << QString() << "would hold 8,001" << QString(10, u'h');
        QTest::newRow("paste exactly full") << 0 << false << 8000 << QString() << QString() << QString(8000, u'p');
        QTest::newRow("type the last two and two more") << 0 << false << 7998 << "abcd" << QString() << QString(7998, u'p') + "ab";
        QTest::newRow("type at the start of a full note") << 8000 << true << 0 << "x" << QString() << QString(8000, u'h');
    }
    void noteKeepsColumnSize()
    {
        QFETCH(int, held);
        QFETCH(bool, caretAtStart);
        QFETCH(int, pasted);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        tab().LoadNurseNotes();
        QTextEdit *box = tab().txtNotesEntry;
        box->setFocus();
        box->setPlainText(QString(held, u'h'));
        box->moveCursor(caretAtStart ? QTextCursor::Start : QTextCursor::End);
        if (pasted) {
            QApplication::clipboard()->setText(QString(pasted, u'p'));
            MessageScript boxes;
            if (!refusal.isEmpty())
                boxes.ok(refusal);
            QTest::keySequence(box, QKeySequence::Paste);
            boxes.verifyDone();
        }
        QTest::keyClicks(box, typed);
        QCOMPARE(box->toPlainText(), kept);
        if (kept.isEmpty())
            return;
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveNotes[0]->click();
        QCOMPARE(stored(1), kept);
    }

    // No validated user and No at the question: the note stays unsaved in its box.
    void saveValidationRefused()
    {
        tab().LoadNurseNotes();
        tab().txtNotesEntry->setPlainText(QStringLiteral("to keep"));
        MessageScript boxes;
        validateAs(QString());
        boxes.no(QStringLiteral("Unable to continue this transaction! \nAre you sure you want to save this Nurses Notes?"));
        tab().cmdSaveNotes[0]->click();
        boxes.verifyDone();
        QCOMPARE(notes(), 0);
        QCOMPARE(tab().txtNotesEntry->toPlainText(), QStringLiteral("to keep"));
    }

    // A save that fails is rolled back and reported; the note stays to be saved again.
    void failedSaveKeepsNote()
    {
        tab().LoadNurseNotes();
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.Nurse_SaveNursingNotes"));
        db::Procedures::add(QStringLiteral("STATION.Nurse_SaveNursingNotes"), 6,
                            [&real](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
            real.forAdmission(c, lock, a);
            throw db::DbError(db::DbError::Statement, QStringLiteral("The disk is full."));
            return db::Recordset();
        });
        tab().txtNotesEntry->setPlainText(QStringLiteral("not lost"));
        MessageScript boxes;
        boxes.ok(QStringLiteral("The disk is full."));
        validateAs(QStringLiteral("N002"));
        tab().cmdSaveNotes[0]->click();
        boxes.verifyDone();
        server::registerNotesProcedures();
        QCOMPARE(notes(), 0);
        QCOMPARE(conn().Query(QStringLiteral("SELECT NurseNotesNum FROM STATION.tbNURChargeSlip"))[0].toInt32(), 0);
        QCOMPARE(tab().txtNotesEntry->toPlainText(), QStringLiteral("not lost"));
        QVERIFY(tab().cmdSaveNotes[0]->isEnabled());
    }

    // The author edits a note: shift, date, time and text (apostrophe as back-quote) are
    // written; the fields lock again and Edit and Update go off.
    void updateByAuthor()
    {
        editFirstNote();
        QVERIFY(!tab().txtPrevNotes->isReadOnly());
        QVERIFY(tab().dtpNotes_2->isEnabled());
        tab().txtPrevNotes->setPlainText(QStringLiteral("mother's visit"));
        tab().cboShift[1]->setCurrentText(QStringLiteral("10PM-6AM"));
        tab().dtpNotes_2->setDate(QDate(2026, 12, 8));
        tab().dtpNotes_3->setTime(QTime(23, 10, 0));
        gValidatedUserId = QStringLiteral("N003"); // another validation elsewhere must not matter
        MessageScript boxes;
        boxes.ok(QStringLiteral("Nurses Notes Successfully Updated."));
        tab().cmdSaveNotes[2]->click();
        boxes.verifyDone();
        QCOMPARE(stored(1), QStringLiteral("mother's visit"));
        QCOMPARE(stored(1, "Dayshift"), QStringLiteral("10PM-6AM"));
        QCOMPARE(conn().Query(QStringLiteral("SELECT TransDate FROM STATION.tbNurseNotes WHERE TransNum = 1"))[0].toDateTime(),
                 QDateTime(QDate(2026, 12, 8), QTime(23, 10)));
        QCOMPARE(stored(1, "UserID"), QStringLiteral("N002"));
        QVERIFY(!tab().cmdSaveNotes[1]->isEnabled());
        QVERIFY(!tab().cmdSaveNotes[2]->isEnabled());
        QVERIFY(tab().txtPrevNotes->isReadOnly());
        QVERIFY(!tab().dtpNotes_2->isEnabled());
    }

    // Another nurse is refused at Edit with the author's name; at Update the author test
    // runs again (here the note changed hands meanwhile).
    void notTheAuthor()
    {
        twoNotes();
        clickRow(2);
        {
            MessageScript boxes;
            boxes.ok(QStringLiteral("You are not allowed to edit this notes entered by: REYES, ANA"));
            validateAs(QStringLiteral("N003"));
            tab().cmdSaveNotes[1]->click();
            boxes.verifyDone();
        }
        QVERIFY(!tab().cmdSaveNotes[1]->isEnabled());
        QVERIFY(!tab().cmdSaveNotes[2]->isEnabled());
        QVERIFY(tab().txtPrevNotes->isReadOnly());

        validateAs(QStringLiteral("N002"));
        clickRow(2);
        tab().cmdSaveNotes[1]->click();
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurseNotes SET UserID = 'N003' WHERE TransNum = 1"));
        tab().txtPrevNotes->setPlainText(QStringLiteral("changed"));
        {
            MessageScript boxes;
            boxes.ok(QStringLiteral("You are not allowed to edit this notes entered by: REYES, ANA"));
            tab().cmdSaveNotes[2]->click();
            boxes.verifyDone();
        }
        QCOMPARE(stored(1), QStringLiteral("first note"));
        QVERIFY(!tab().cmdSaveNotes[1]->isEnabled());
        QVERIFY(!tab().txtPrevNotes->isReadOnly()); // the fields stay editable
    }

    // A note deleted elsewhere after it was shown is told as deleted, naming the baby, before
    // the author test could answer for it: at Edit, and at Update.
    void deletedElsewhereBeforeTheAuthorTest_data()
    {
        QTest::addColumn<bool>("atUpdate");
        QTest::newRow("at Edit") << false;
        QTest::newRow("at Update") << true;
    }
    void deletedElsewhereBeforeTheAuthorTest()
    {
        QFETCH(bool, atUpdate);
        twoNotes();
        clickRow(2);
        validateAs(atUpdate ? QStringLiteral("N002") : QStringLiteral("N003")); // at Edit, not the author
        if (atUpdate) {
            tab().cmdSaveNotes[1]->click();
            tab().txtPrevNotes->setPlainText(QStringLiteral("edited"));
        }
        conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE TransNum = 1"));
        MessageScript boxes;
        boxes.ok(QStringLiteral("(126001) was deleted at another station since it was shown."));
        tab().cmdSaveNotes[atUpdate ? 2 : 1]->click();
        boxes.verifyDone();
        QVERIFY(!tab().cmdSaveNotes[1]->isEnabled());
        QVERIFY(!tab().cmdSaveNotes[2]->isEnabled());
        QVERIFY(tab().txtPrevNotes->isReadOnly());
        QCOMPARE(tab().txtPrevNotes->toPlainText(), atUpdate ? QStringLiteral("edited") : QStringLiteral("first note"));
        QCOMPARE(tab().mshflexPrevNotes->Rows(), 2); // the list as stored now
    }

    // An update that fails, or changes no row, is reported and keeps the edited text.
    void updateFailures_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("message");
        QTest::newRow("error") << true << "The log is full.";
        QTest::newRow("no row") << false << "The note was not updated";
    }
    void updateFailures()
    {
        QFETCH(bool, throws);
        QFETCH(QString, message);
        editFirstNote();
        db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"), 4, [throws](db::Connection &, const db::AdmissionLock &, const QVariantList &) {
            if (throws)
                throw db::DbError(db::DbError::Statement, QStringLiteral("The log is full."));
            return db::Recordset({QStringLiteral("RowsAffected")}, {{0}});
        });
        tab().txtPrevNotes->setPlainText(QStringLiteral("edited"));
        MessageScript boxes;
        boxes.ok(message);
        tab().cmdSaveNotes[2]->click();
        boxes.verifyDone();
        server::registerNotesProcedures();
        QCOMPARE(tab().txtPrevNotes->toPlainText(), QStringLiteral("edited"));
        QVERIFY(!tab().txtPrevNotes->isReadOnly());
        QVERIFY(tab().cmdSaveNotes[2]->isEnabled());
        QCOMPARE(stored(1), QStringLiteral("first note"));
    }

    // Print previews the shown note: the trimmed admission, the note number as a number and
    // the address; the report shows that note only.
    void print()
    {
        twoNotes();
        m_txtId->setText(QStringLiteral("126001 "));
        gAddress1 = QStringLiteral("1 Test Street");
        clickRow(2);
        tab().cmdNotesPrint->click(); // an error would show its notice
        QVERIFY(gReport);
        QCOMPARE(gReport->parameterValue(0).toString(), QStringLiteral("126001"));
        QCOMPARE(gReport->parameterValue(1).toInt(), 1);
        QCOMPARE(gReport->parameterValue(2).toString(), QStringLiteral("1 Test Street"));
        const QStringList texts = gReport->render()->pageTexts(0);
        QVERIFY2(texts.contains(QStringLiteral("first note")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("second note")));
        QVERIFY(texts.contains(QStringLiteral("REYES, ANA")));
        QWidget *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Nurses Notes"))
                viewer = w;
        QVERIFY(viewer);
        viewer->close();
        delete viewer;
    }
};

NURSERY_TEST(NurseNotesTest)
#include "NurseNotesTest.moc"
