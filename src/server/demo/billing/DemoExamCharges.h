#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the exam request and charge helpers: laboratory, X-ray and ultrasound
// exams with specimens and a profile, an executive package, doctors' fees, packages, posted
// bill and stock card lines, and one VIP baby (126009). Runs inside the demo hospital's
// transaction, after its patients.
void seedDemoExamCharges(db::Connection &c, const QDateTime &now);

} // namespace server
