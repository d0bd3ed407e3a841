/*
 * Asks for the requesting doctor of an order. The constructor builds the row, fills the code box
 * with the attending doctor's code, clears gRequestingDoctorCode and gRequestingDoctorName, and
 * checks a non-empty code at once. checkCode resolves a code through FindDoctor, while the code
 * "0" opens the name box for a name typed by hand. Enter in either box and focus leaving it by Tab
 * or mouse run checkCode; OK needs both boxes filled and writes them to the two globals.
 * AskRequestingDoctor shows the single instance modally.
 */
#include "foundation/exams/frmRequestingDoctor.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/exams/DoctorLookUp.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

const QString kDoctorNotification = QStringLiteral("Notification");

void focusLater(QWidget *w)
{
    // Queued so it runs after the focus change in progress, which would otherwise take the focus
    // away again.
    QMetaObject::invokeMethod(w, [w] { w->setFocus(); }, Qt::QueuedConnection);
}

} // namespace

frmRequestingDoctor::frmRequestingDoctor()
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtRequestingDoctor[1] = ui::textBox(Frame1, "txtRequestingDoctor_1", 20);
    txtRequestingDoctor[0] = ui::textBox(Frame1, "txtRequestingDoctor_0", 100);
    // The name box opens only for the code "0"; checkCode switches it.
    name()->setEnabled(false);
    Label1 = ui::label(QStringLiteral("Requesting Doctor :"), code());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("-"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    cmdReqDoc = ui::button(Frame1, "cmdReqDoc", QString());
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setToolTip(QStringLiteral("Search doctor"));
    cmdOption = ui::button(Frame1, "cmdOption", QStringLiteral("OK"));
    cmdOption->setDefault(true);

    // where the screen's font is wider than the design's, the caption keeps its whole text
    // and the row and the window widen by the difference
    const int wider = std::max(0, Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2 - x(1770));
    setFixedSize(x(6390) + wider, y(870));
    Frame1->setGeometry(x(60), 0, x(6270) + wider, y(810));
    const int top = y(270), h = y(345);
    Label1->setGeometry(x(90), top, x(1770) + wider, h);
    code()->setGeometry(x(1860) + wider, top, x(780), h);
    Label2->setGeometry(x(2640) + wider, top, x(150), h);
    name()->setGeometry(x(2790) + wider, top, x(2280), h);
    cmdReqDoc->setGeometry(x(5100) + wider, top, x(375), h);
    cmdOption->setGeometry(x(5505) + wider, top, x(705), h);

    // Tab goes from OK to code, name and search.
    setTabOrder(cmdOption, code());
    setTabOrder(code(), name());
    setTabOrder(name(), cmdReqDoc);
    // OK starts with the focus, so Enter accepts the prefilled doctor.
    cmdOption->setFocus();

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    auto upper = [](int &a) { a = components::clsKeyPress::AllUppers(a); };
    ui::Keys &codeKeys = ui::Keys::of(code());
    codeKeys.onKeyDown([this](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        // Enter is swallowed and the name cleared. On code "0" checkCode then warns about the
        // empty name and moves the focus to the name box.
        key = 0;
        name()->clear();
        // the doctor found, Enter again on OK accepts him
        if (checkCode() && code()->text().trimmed() != QLatin1String("0"))
            cmdOption->setFocus(Qt::TabFocusReason);
    });
    codeKeys.onKeyPress(upper);
    ui::Keys &nameKeys = ui::Keys::of(name());
    nameKeys.onKeyDown([this](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        key = 0;
        // With code "0", a typed name makes checkCode true and sends the focus to OK.
        if (checkCode(true))
            cmdOption->setFocus(Qt::TabFocusReason);
    });
    nameKeys.onKeyPress(upper);
    code()->installEventFilter(this);
    name()->installEventFilter(this);
    connect(cmdReqDoc, &QPushButton::clicked, this, &frmRequestingDoctor::search);
    connect(cmdOption, &QPushButton::clicked, this, &frmRequestingDoctor::confirm);

    // The attending doctor's code is offered, and the previous answers are cleared so a cancel
    // leaves them empty.
    code()->setText(gAttendingDoctorCode);
    gRequestingDoctorCode.clear();
    gRequestingDoctorName.clear();
    if (!code()->text().trimmed().isEmpty())
        checkCode(); // a refusal shows before the dialog does
}

// Works on the code box, whichever box raised it. True when the focus may leave.
bool frmRequestingDoctor::checkCode(bool fromNameBox)
{
    // Trimmed, so " 0" also opens the name box.
    const QString typed = code()->text().trimmed();
    if (typed == QLatin1String("0")) {
        name()->setEnabled(true);
        // The name box opens for typing; leaving it with a name lets the focus go on.
        if (isVisible() && !fromNameBox)
            focusLater(name());
        if (!name()->text().isEmpty())
            return true;
        ui::MsgBox(QStringLiteral("Please Enter the Name of the requesting Doctor."), ui::Buttons::OK, ui::Icon::Warning,
                   kDoctorNotification);
        return false;
    }
    // A looked-up code locks the name box again.
    name()->setEnabled(false);
    std::optional<FoundDoctor> found;
    try {
        found = FindDoctor(typed);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Doctor code not exist."), ui::Buttons::OK, ui::Icon::Information, kDoctorNotification);
        return false;
    }
    // Both boxes take the code and name as FindDoctor returns them.
    code()->setText(found->code);
    name()->setText(found->name);
    return true;
}

void frmRequestingDoctor::search()
{
    std::optional<FoundDoctor> found;
    try {
        // Untrimmed, and the name box's enabled state is left as it is.
        found = FindDoctor(code()->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::Buttons::OK, ui::Icon::Information, kDoctorNotification);
        return;
    }
    code()->setText(found->code);
    name()->setText(found->name);
}

void frmRequestingDoctor::confirm()
{
    // Only emptiness is checked here, with no new look-up.
    if (code()->text().isEmpty() || name()->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide requesting doctor."), ui::Buttons::OK, ui::Icon::Information, kDoctorNotification);
        return;
    }
    gRequestingDoctorCode = code()->text();
    gRequestingDoctorName = name()->text();
    accept();
}

bool frmRequestingDoctor::eventFilter(QObject *o, QEvent *e)
{
    if ((o == code() || o == name()) && e->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
            !checkCode(o == name()))
            focusLater(code()->text().trimmed() == QLatin1String("0") ? name() : code());
    }
    return ui::Dialog::eventFilter(o, e);
}

void AskRequestingDoctor()
{
    // exec's result is not used; the answers are read from the two globals.
    frmRequestingDoctor::instance().exec();
}
