#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the clinical assessment: the departments it offers, services of the
// laboratory (one with an exam's code), fixed and open rates, out-patient prices, a package
// item of the pharmacy, a third specimen of LB005 and an inactive supply item. Runs inside
// the demo hospital's transaction, after the catalogues and the oxygen department.
void seedDemoAssessment(db::Connection &c);

} // namespace server
