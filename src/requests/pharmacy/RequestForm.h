#pragma once
// The pharmacy and central supply request form "PHCSRequest.RPT", shared by the entry
// windows (the first copy after a save) and the reprint window (duplicates).
#include <QString>
#include <QVariantList>

// The thirteen values of the form for the chart's patient, in the report's order: the copy
// label, the patient block, the validated nurse, `revenue`, the admission, the nurse's id,
// whether it is a duplicate, and `transactionKey` (the save to print; "" for the nurse's
// latest save of the revenue). `room` is where the baby lies now (the save's gate read it),
// never the chart's copy.
QVariantList RequestFormValues(bool duplicate, const QString &revenue, const QString &transactionKey, const QString &room);

// Opens the form with `values` and previews it in the modal viewer under `caption`; returns
// when the viewer closes. Failures (the report file, its queries) reach the caller.
void ShowRequestForm(const QVariantList &values, const QString &caption);
