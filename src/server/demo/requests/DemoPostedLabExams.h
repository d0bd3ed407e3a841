#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The bill line of the blood culture that admission 126001's last laboratory save charged
// under slip LB0000315: the posted exam its request form can be reprinted from.
void seedDemoPostedLabExams(db::Connection &c, const QDateTime &now);

} // namespace server
