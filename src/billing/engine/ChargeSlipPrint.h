#pragma once
// The printed charge slip: its report, header values and the choice of paper.
#include <QString>
#include <QVariantList>
#include <optional>

// The header of a slip as the post-charges window shows it.
struct ChargeSlipHeader {
    QString slipNo, patient, hospNum, age, sex, room, idNum, doctor;
    // The window's own patient values; none: the ward's current patient's.
    std::optional<QString> membership, company, admissionType;
};

// The sixteen report values in the report's order: slip, patient, hospital number,
// "age / sex", membership, company, room, admission, the server time twice, doctor,
// admission type, the validated nurse's name, "(id) name", the name again, the copy label.
QVariantList ChargeSlipReportValues(const ChargeSlipHeader &header, const QString &copyLabel);

// Shows a slip with `values` in a modeless viewer captioned `caption`: on blank paper with
// NICUNoPreprinted, else as the nurse answers `question` (No, the default, blank paper). A
// failing report reaches the caller.
void ShowChargeSlip(const QString &question, const QString &caption, const QVariantList &values);
// Shows report `report` (a file under Reports) with `values` in a modeless viewer. A failing
// report reaches the caller.
void ShowChargeSlipReport(const QString &report, const QString &caption, const QVariantList &values);

// With IsPrintChargeSlip on, shows the slip in a modeless viewer captioned "Print ChargeSlip":
// on blank paper with NICUNoPreprinted, else as the nurse answers (No, the default, blank
// paper). A failing report reaches the caller.
void PrintChargeSlip(const ChargeSlipHeader &header);
