#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "support/TestRegistry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
class frmChart : public QWidget, public ui::SingleInstance<frmChart> {
public:
    frmChart()
    {
        txtId = new QLineEdit(this);
        txtId->setObjectName(QStringLiteral("txtId"));
        new QVBoxLayout(this);
        layout()->addWidget(txtId);
    }
    QLineEdit *txtId;
};

class frmOther : public QWidget, public ui::SingleInstance<frmOther> {};

class dlgPick : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    QString Code() const { return m_code; }
    void pick(const QString &c) { m_code = c; accept(); }

private:
    QString m_code;
};

// Its close question answered "stay" or "close".
class dlgAsking : public ui::Dialog {
public:
    explicit dlgAsking(bool stays) : m_stays(stays) {}
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++asked;
        if (m_stays) e->ignore();
        else ui::Dialog::closeEvent(e);
    }

private:
    bool m_stays;
};
} // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void singleInstanceIsCreatedByTouchingIt()
    {
        QVERIFY(!frmChart::isLoaded());
        frmChart::instance().txtId->setText(QStringLiteral("A-1"));
        QVERIFY(frmChart::isLoaded());
        QCOMPARE(frmChart::instance().txtId->text(), QStringLiteral("A-1")); // the same one
        frmOther::instance();
        QCOMPARE(ui::loadedForms(), QList<QWidget *>({&frmChart::instance(), &frmOther::instance()}));

        frmChart::unload();
        QVERIFY(!frmChart::isLoaded());
        QCOMPARE(frmChart::instance().txtId->text(), QString()); // a fresh one

        QPointer<QWidget> a(&frmChart::instance()), b(&frmOther::instance());
        ui::unloadAll();
        QVERIFY(!a && !b);
        QVERIFY(ui::loadedForms().isEmpty());
    }

    // Forms that reload "when activated again" rely on one call per return to the form,
    // not one per message box.
    void activatedOnShowAndAgainAfterAModalDialog()
    {
        frmChart &f = frmChart::instance();
        int activations = 0;
        ui::onActivate(&f, [&] { ++activations; });
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE(activations, 1);

        dlgPick dlg(&f);
        QTimer::singleShot(0, &dlg, [&] { dlg.pick(QStringLiteral("PH")); });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.Code(), QStringLiteral("PH")); // result kept after closing
        QTRY_COMPARE(activations, 2);
        QTest::qWait(50);
        QCOMPARE(activations, 2); // the platform's own activation adds nothing

        QMessageBox box(QMessageBox::Information, QStringLiteral("Notification"), QStringLiteral("x"), QMessageBox::Ok, &f);
        QTimer::singleShot(0, &box, [&] { box.accept(); });
        box.exec();
        f.activateWindow();
        QTest::qWait(50);
        QCOMPARE(activations, 2);
    }

    // Esc does what the close box does: a dialog that asks before closing keeps its answer,
    // one with a cancel button clicks it.
    void escClosesADialogAsItsCloseBoxDoes()
    {
        dlgAsking plain(false);
        plain.show();
        QTest::keyClick(&plain, Qt::Key_Escape);
        QVERIFY(!plain.isVisible());
        QCOMPARE(plain.result(), int(QDialog::Rejected));

        dlgAsking staying(true);
        staying.show();
        QTest::keyClick(&staying, Qt::Key_Escape);
        QVERIFY(staying.isVisible());
        QCOMPARE(staying.asked, 1);

        dlgPick withCancel;
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), &withCancel);
        int cancelled = 0;
        QObject::connect(cancel, &QPushButton::clicked, &withCancel, [&] { ++cancelled; });
        withCancel.setCancelButton(cancel);
        withCancel.show();
        QTest::keyClick(&withCancel, Qt::Key_Escape);
        QCOMPARE(cancelled, 1);
        QVERIFY(withCancel.isVisible());
    }

    // A window of the work area closes with an Esc nothing in it took; a box that takes Esc
    // for itself keeps it.
    void escClosesAWindowWhereNothingTookIt()
    {
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *taking = new QLineEdit(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(box);
        window.layout()->addWidget(taking);
        int taken = 0;
        ui::Keys::of(taking).onKeyDown([&](int &code, int) {
            if (code == ui::KeyCode::Escape) {
                code = 0;
                ++taken;
            }
        });
        ui::closeOnEscape(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(taking, Qt::Key_Escape);
        QCOMPARE(taken, 1);
        QVERIFY(window.isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Wherever its parent stands, a dialog opens over the parent's middle and wholly on screen;
    // one taller than the screen is shrunk to it.
    void aDialogOpensCentredOverItsParentAndOnScreen_data()
    {
        QTest::addColumn<QRect>("parent"); // in the screen's available area's coordinates
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<bool>("centred");
        QTest::newRow("parent in the middle") << QRect(150, 100, 500, 400) << QSize(200, 120) << true;
        QTest::newRow("parent at the top left") << QRect(0, 0, 300, 200) << QSize(200, 120) << true;
        QTest::newRow("parent half off the right and bottom") << QRect(500, 400, 600, 500) << QSize(300, 200) << false;
        QTest::newRow("dialog wider than the parent") << QRect(0, 0, 200, 150) << QSize(420, 300) << false;
        QTest::newRow("dialog taller than the screen") << QRect(100, 100, 400, 300) << QSize(300, 5000) << false;
    }
    void aDialogOpensCentredOverItsParentAndOnScreen()
    {
        QFETCH(QRect, parent);
        QFETCH(QSize, dialog);
        QFETCH(bool, centred);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.setGeometry(parent.translated(area.topLeft()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dlgPick dlg(&window);
        dlg.resize(dialog);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QRect shown = dlg.frameGeometry();
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        if (centred)
            QVERIFY((shown.center() - window.frameGeometry().center()).manhattanLength() <= 2);
    }

    // A dialog whose layout cannot shrink to the screen opens whole on it: its body scrolls,
    // its last row of buttons stays below the body in view; a second showing is the same.
    void aDialogTallerThanTheScreenScrollsItsBody_data()
    {
        QTest::addColumn<bool>("buttonRow");
        QTest::newRow("buttons in a row of their own") << true;
        QTest::newRow("buttons among the fields") << false;
    }
    void aDialogTallerThanTheScreenScrollsItsBody()
    {
        QFETCH(bool, buttonRow);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        dlgPick dlg;
        auto *all = new QVBoxLayout(&dlg);
        for (int i = 0; i < 40; ++i) {
            auto *field = new QLineEdit(&dlg);
            field->setMinimumHeight(40);
            all->addWidget(field);
        }
        auto *save = new QPushButton(QStringLiteral("Save"), &dlg);
        auto *ignore = new QPushButton(QStringLiteral("Ignore"), &dlg);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(save);
        if (buttonRow)
            buttons->addWidget(ignore);
        else
            buttons->addWidget(new QLineEdit(&dlg)); // not a row of buttons only: it scrolls with the body
        all->addLayout(buttons);
        for (int showing = 0; showing < 2; ++showing) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QVERIFY(area.contains(dlg.frameGeometry()));
            auto *body = dlg.findChild<QScrollArea *>();
            QVERIFY(body);
            QVERIFY(body->verticalScrollBar()->maximum() > 0);
            const QRect inDialog(save->mapTo(&dlg, QPoint(0, 0)), save->size());
            QCOMPARE(dlg.rect().contains(inDialog), buttonRow);
            QCOMPARE(body->isAncestorOf(save), !buttonRow);
            dlg.hide();
        }
        QCOMPARE(dlg.findChildren<QScrollArea *>().size(), 1);
    }

    // A dialog without a parent opened the moment a sign-in closes stands over the program's
    // window, not over the sign-in the platform and the forms still name the active one.
    void aDialogWithoutParentStandsOverTheMainWindowAfterASignIn()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow main;
        main.setGeometry(area.left() + 40, area.top() + 30, 600, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        dlgPick signIn;
        QTimer::singleShot(0, &signIn, [&signIn] { signIn.accept(); });
        signIn.exec();
        dlgPick next; // shown at once, as the chart opens its window after the sign-in
        next.resize(200, 120);
        next.show();
        QCOMPARE(ui::ownerWindow(&next), &main);
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QVERIFY((next.frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 2);
    }

    // A form that sets its own place keeps it, only moved as far as it takes to be whole on screen.
    void aDialogKeepsItsOwnPlaceOnScreen_data()
    {
        QTest::addColumn<QPoint>("own"); // in the screen's available area's coordinates
        QTest::addColumn<QPoint>("shown");
        QTest::newRow("inside the screen") << QPoint(30, 40) << QPoint(30, 40);
        QTest::newRow("half off the right") << QPoint(100000, 40) << QPoint(-1, 40);
    }
    void aDialogKeepsItsOwnPlaceOnScreen()
    {
        QFETCH(QPoint, own);
        QFETCH(QPoint, shown);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        dlgPick dlg;
        dlg.resize(200, 120);
        dlg.move(area.topLeft() + QPoint(qMin(own.x(), area.width()), own.y()));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QRect at = dlg.frameGeometry();
        QVERIFY(area.contains(at));
        QCOMPARE(at.top(), area.top() + shown.y());
        if (shown.x() >= 0)
            QCOMPARE(at.left(), area.left() + shown.x());
        else
            QCOMPARE(at.right(), area.right());
    }
};

NURSERY_TEST(FormsTest)
#include "FormsTest.moc"
