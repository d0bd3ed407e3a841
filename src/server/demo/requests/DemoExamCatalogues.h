#pragma once

namespace db { class Connection; }

namespace server {

// The demo exam catalogues: a dozen exams in each of the ten exam departments (some not
// common, one inactive each, every rate class priced), the laboratory sections, the other
// departments' lines; 126012 is on cash basis for the laboratory alone and 126015 has no
// flag values. Runs inside the demo hospital's transaction, after the exam charges.
void seedDemoExamCatalogues(db::Connection &c);

} // namespace server
