/*
 * Builds a patient information group box in which each (caption, index) pair gets a framed value
 * label, stored at labels[index]; labels must have room for the largest index given.
 */
#include "records/PatientInfoFrame.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

QGroupBox *PatientInfoFrame(QWidget *parent, std::initializer_list<std::pair<const char *, int>> captions, QLabel **labels)
{
    auto *frame = new QGroupBox(QStringLiteral("Patient Information"), parent);
    frame->setObjectName(QStringLiteral("fraPatInfo"));
    auto *grid = new QGridLayout(frame);
    int at = 0;
    for (const auto &[caption, index] : captions) {
        auto *value = new QLabel(frame);
        value->setObjectName(QStringLiteral("lblPatInfo_%1").arg(index));
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(200);
        labels[index] = value;
        // Pair `at` goes to row at/2, even pairs in columns 0–1 and odd pairs in columns 2–3; at 2
        // lands at row 1, columns 0 and 1.
        grid->addWidget(ui::label(QLatin1String(caption), value), at / 2, (at % 2) * 2);
        grid->addWidget(value, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    // Only the two value columns stretch.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}
