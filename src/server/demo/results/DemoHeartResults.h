#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The heart station and department results of 126005 (NAVARRO, BABY BOY): heart station
// results of form types A, C, D, G, I, J and N and a package of three exams (one typed " A "),
// with the readings of its ECG; one rehabilitation, nuclear and pulmonary (form "A")
// result, an EEG and an EMG-NCV. Runs inside the demo hospital's transaction.
void seedDemoHeartResults(db::Connection &c, const QDateTime &now);

} // namespace server
