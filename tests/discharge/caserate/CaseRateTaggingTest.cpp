/*
 * Tests the case-rate form's right-click menu on the diagnosis grid, and how tagging rows as first
 * or second case rate changes row colours, fee splits, the doctor caption and the second doctor
 * grid. The helpers fill three rows from the lookups, paint a row's cells with a tag colour, read
 * a tag back from column 3, and read a row's fees. rightClick queues a zero-delay timer before the
 * click, so the menu's items are read and an action triggered while it is open. Each test seeds a
 * ward with a split package and then opens the form, through runCaseRate or through a ModalScript
 * that also answers the refusal message.
 */
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "foundation/frmCustomMessage.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

using testsupport::CaseRateWard;
using testsupport::runCaseRate;

namespace {

// Addresses diagnosis-grid cells by column name rather than by index.
const ui::ColumnTable &icd() { return caseRateDiagnosisColumns(); }
// The back colour an untagged row should show, checked for row 1 after each tagging.
constexpr ui::OleColor kWhite = 0xFFFFFF;

// Row 1 RDS (may be second), 2 jaundice (never second), 3 a package split 60 / 40 as a second.
void fillRows(frmHBPSCaseRate &f)
{
    const char *codes[] = {"P22.0", "P59.9", "Q10.1"};
    for (int row = 1; row <= 3; ++row) {
        const QString code = QLatin1String(codes[row - 1]);
        icd().setText(*f.mshflxICD, row, "ICD", code);
        icd().setText(*f.mshflxICD, row, "Description", GetICDCaseRateDescription(code));
        icd().setText(*f.mshflxICD, row, "CaseRate", GetCaseRatePackageName(GetICDCaseRatePackage(code)));
        // Fills the fee columns as a first case rate; tagging() recomputes a row with 2 when its
        // starting tag is second.
        f.CaseRateAmounts(row, 1);
    }
}

void tag(frmHBPSCaseRate &f, int row, ui::OleColor c)
{
    // Every column is painted so that the row looks tagged, even though tagOf reads only column 3.
    for (int col = 0; col < f.mshflxICD->Cols(); ++col)
        f.mshflxICD->setCellBackColor(row, col, c);
}

ui::OleColor tagOf(const frmHBPSCaseRate &f, int row)
{
    return f.mshflxICD->CellBackColor(row, 3);
}

QString fees(const frmHBPSCaseRate &f, int row)
{
    // Gives hospital and professional fees joined by a slash, e.g. "7,000/3,000".
    return icd().text(*f.mshflxICD, row, "HospitalFee") + u'/' + icd().text(*f.mshflxICD, row, "ProfessionalFee");
}

// Right-clicks the row and picks `action` of the menu (-1: dismisses it); answers the items
// the menu offered, or "no menu".
QString rightClick(frmHBPSCaseRate &f, int row, int action)
{
    // Kept when the timer finds no visible menu, as on a blank row.
    QString offered = QStringLiteral("no menu");
    // Queued before the click so that it runs from the event loop after the menu has opened,
    // either inside the menu's own loop or during the wait below.
    QTimer::singleShot(0, &f, [&f, &offered, action] {
        if (!f.mnuPop->isVisible())
            return;
        QStringList items;
        for (QAction *a : f.mnuPop->actions())
            if (a->isVisible())
                items << a->objectName();
        offered = items.join(u' ');
        // The index counts every action of the menu, hidden ones included, not only the offered
        // items.
        if (action >= 0)
            f.mnuPop->actions().at(action)->trigger();
        // Closing lets a blocking menu loop return to the click.
        f.mnuPop->close();
    });
    QWidget *viewport = f.mshflxICD->view()->viewport();
    // The viewport receives the mouse events, so the centre of the row's cell in column 3 is
    // mapped from grid to viewport coordinates.
    QTest::mouseClick(viewport, Qt::RightButton, {}, viewport->mapFrom(f.mshflxICD, f.mshflxICD->cellRect(row, 3).center()));
    QTest::qWait(20);
    return offered;
}

} // namespace

class CaseRateTaggingTest : public QObject {
    Q_OBJECT

    static void addSplitPackage(CaseRateWard &ward)
    {
        // Amount 10,000 with PF 3,000; the tagging data expect 7,000/3,000 when row 3 is first and
        // 6,000/4,000, the 10,000 split 60/40, when it is second.
        server::insertRow(ward.conn(), "MEDICARE.tbMedPackage",
                          {{"PackageID", "SPLIT"}, {"Package", "Split package"}, {"Amount", 10000}, {"PF", 3000}, {"HCIPercentage", 60},
                           {"PFPercentage", 40}, {"CaseRatePercentage", 50}, {"isAllowSecondCR", 1}});
        // Links row 3's code to the split package.
        server::insertRow(ward.conn(), "MEDICARE.tbMed_MedicalCaseRates",
                          {{"ICDCode", "Q10.1"}, {"PackageId", "SPLIT"}, {"Description", "SPLIT DIAGNOSIS"}, {"Status", "1"}});
    }

private slots:
    void menuItems()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        addSplitPackage(ward);
        runCaseRate([&](frmHBPSCaseRate &f) {
            fillRows(f);
            // Without a case-rate name, row 2 offers only editing.
            icd().setText(*f.mshflxICD, 2, "CaseRate", QStringLiteral("NO CASE RATE."));
            tag(f, 3, kFirstCaseRateColour);
            // Row 4 gets an RVS code, which turns it into a procedure row that offers mnuEditRVS
            // instead of mnuEdit.
            icd().setText(*f.mshflxICD, 4, "RVS", QStringLiteral("36450"));
            icd().setText(*f.mshflxICD, 4, "Description", QStringLiteral("EXCHANGE TRANSFUSION"));
            icd().setText(*f.mshflxICD, 4, "CaseRate", QStringLiteral("EXCHANGE TRANSFUSION"));
            QCOMPARE(rightClick(f, 1, -1), QStringLiteral("mnuCase1 mnuCase2 mnuEdit"));
            // Dismissing the menu with no pick leaves gDiagnosisMenuAction at 5.
            QCOMPARE(gDiagnosisMenuAction, qint16(5));
            QCOMPARE(rightClick(f, 2, -1), QStringLiteral("mnuEdit"));
            // Row 3 is already tagged first, so untagging is offered too.
            QCOMPARE(rightClick(f, 3, -1), QStringLiteral("mnuCase1 mnuCase2 mnuUntag mnuEdit"));
            QCOMPARE(rightClick(f, 4, -1), QStringLiteral("mnuCase1 mnuCase2 mnuEditRVS"));
            QCOMPARE(rightClick(f, 5, -1), QStringLiteral("no menu")); // blank
        });
    }

    // The tagging cases: the row right-clicked, the action, the tags before ("1" first, "2"
    // second per row 1-3) and after, the fees of the row after, the caption and the case-rate
    // 2 grid's state.
    void tagging_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("rowFees");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("secondGrid");
        // Action 0 tags first, 1 tags second and 2 untags. Row 2 cannot be a second: the tags stay
        // as they were and the caption keeps the setup's spelling "Case Rate 1", with a space,
        // which shows the form left it alone.
        QTest::newRow("second refused") << 2 << 1 << "1-2" << "1-2" << "4,200/1,800" << "Case Rate 1 Doctor:" << true;
        // Row 3 moves from second to first and row 1 loses its first tag; the form writes the
        // caption as "Case Rate1" and disables the second grid.
        QTest::newRow("first on the second") << 3 << 0 << "1-2" << "--1" << "7,000/3,000" << "Case Rate1 Doctor:" << false;
        QTest::newRow("first on another") << 2 << 0 << "1-2" << "-12" << "4,200/1,800" << "Case Rate1 Doctor:" << true;
        // With no first left, the caption returns to the attending doctor.
        QTest::newRow("second on the first") << 3 << 1 << "--1" << "--2" << "6,000/4,000" << "Attending Doctor:" << true;
        QTest::newRow("untag the first") << 1 << 2 << "1-2" << "--2" << "7,000/3,000" << "Attending Doctor:" << true;
    }
    void tagging()
    {
        QFETCH(int, row);
        QFETCH(int, action);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, rowFees);
        QFETCH(QString, caption);
        QFETCH(bool, secondGrid);
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        addSplitPackage(ward);
        testsupport::ModalScript modals;
        QString message;
        modals.expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            fillRows(f);
            for (int r = 1; r <= 3; ++r)
                if (before[r - 1] != u'-') {
                    // The starting tags are painted and their fees recomputed, so the form starts
                    // from a state it could have reached by itself.
                    tag(f, r, before[r - 1] == u'1' ? kFirstCaseRateColour : kSecondCaseRateColour);
                    f.CaseRateAmounts(r, before[r - 1] == u'1' ? 1 : 2);
                }
            f.lblCase1->setText(before.contains(u'1') ? QStringLiteral("Case Rate 1 Doctor:") : QStringLiteral("Attending Doctor:"));
            f.flxCaseRate2Dr->setEnabled(before.contains(u'2'));
            for (ui::FlexGrid *g : {f.flxCaseRate1Dr, f.flxCaseRate2Dr})
                doctorFeeColumns().setText(*g, 1, "Amount", QStringLiteral("3,000"));
            f.ComputeCaseRateTotals();
            rightClick(f, row, action);
            QString tags;
            for (int r = 1; r <= 3; ++r)
                tags += tagOf(f, r) == kFirstCaseRateColour ? u'1' : tagOf(f, r) == kSecondCaseRateColour ? u'2' : u'-';
            QCOMPARE(tags, after);
            // A row 1 that lost its tag must be white again, not left in some other colour.
            QVERIFY(tagOf(f, 1) == kWhite || tags[0] != u'-');
            QCOMPARE(fees(f, row), rowFees);
            QCOMPARE(f.lblCase1->text(), caption);
            QCOMPARE(f.flxCaseRate2Dr->isEnabled(), secondGrid);
            // the doctors' amounts of a tag that moved are cleared
            const bool firstMoved = before.indexOf(u'1') != after.indexOf(u'1');
            QCOMPARE(doctorFeeColumns().text(*f.flxCaseRate1Dr, 1, "Amount"), firstMoved ? QString() : QStringLiteral("3,000"));
        });
        // Only the refused second case raises the message box, so only that case scripts it.
        if (action == 1 && row == 2)
            modals.expect("frmCustomMessage",
                          [&message](QDialog &d) { message = static_cast<frmCustomMessage &>(d).txtMessage->toPlainText(); });
        frmHBPSCaseRate form;
        form.exec();
        if (action == 1 && row == 2)
            QCOMPARE(message, QStringLiteral("Case rate NEONATAL JAUNDICE is not allowed for PHIC Second Case Rate."));
        // Fails if any expected modal never appeared.
        modals.verifyDone();
    }
};

NURSERY_TEST(CaseRateTaggingTest)
#include "CaseRateTaggingTest.moc"
