#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Demo nurse's notes of the first two admitted babies (one a shift over the last day), and
// the first baby's patient profile: allergies, histories and examination. Runs inside the
// demo hospital's transaction, after the admissions and the counters.
void seedDemoNotes(db::Connection &c, const QDateTime &now);

} // namespace server
