#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Laboratory requests of admission 126001 in three print groups, one of them mixing STAT and
// routine exams of two sections, for the reprint of the laboratory request form.
void seedDemoLabForms(db::Connection &c, const QDateTime &now);

} // namespace server
