/*
 * Makes the bold banner label and sets its text to the baby's whole name and admission number,
 * taken from WholeNamedBaby.
 */
#include "foundation/BabyBanner.h"
#include "foundation/BabyName.h"

#include <QLabel>

QLabel *BabyBanner(QWidget *parent)
{
    auto *banner = new QLabel(parent);
    banner->setObjectName(QStringLiteral("lblBaby"));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    return banner;
}

void setBabyBanner(QLabel &banner, const QString &patientName, const QString &idNum)
{
    banner.setText(WholeNamedBaby(patientName, idNum));
}
