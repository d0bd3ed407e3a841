/*
 * Shows the YES/NO window asking whether requests not yet sent go out now. Each button writes its
 * answer to both m_answer and the global gMessageYes, then accepts. exec() clears both first, so a
 * showing closed without a button leaves no answer. namePatient rewrites the question, and the
 * constructor calls it with empty values so the label starts with the unnamed wording.
 */
#include "foundation/frmMessage.h"
#include "foundation/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmMessage::frmMessage(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignHCenter);
    lblMessage = new QLabel(this);
    // lblMessage must exist before this call, since namePatient writes straight into it.
    namePatient(QString(), QString());
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    QFont f = lblMessage->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    lblMessage->setFont(f);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *captions[2] = {"YES", "NO"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setMinimumWidth(100);
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] {
            // Index 0 is YES. For i = 1, m_answer holds false (not empty) and gMessageYes is
            // false, and the dialog still closes Accepted.
            m_answer = i == 0;
            gMessageYes = i == 0;
            accept();
        });
    }
    buttons->addStretch();
    // Esc: neither send nor drop, the nurse stays with the orders
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
}

void frmMessage::namePatient(const QString &name, const QString &idNum)
{
    // Only the ID number decides whether a name is added. A name with a blank ID gives the unnamed
    // wording. " Ana ", " 12 " gives " for Ana (12)".
    const QString whose = idNum.trimmed().isEmpty() ? QString()
                                                    : QStringLiteral(" for %1 (%2)").arg(name.trimmed(), idNum.trimmed());
    lblMessage->setText(QStringLiteral("The requests entered%1 are not yet sent to the departments!\n"
                                       "Press YES Button to send the requests now\n"
                                       "Press NO Button to cancel the requests.")
                            .arg(whose));
}

int frmMessage::exec()
{
    m_answer.reset();
    gMessageYes = false; // an earlier showing's YES must not answer this one
    return ui::Dialog::exec();
}
