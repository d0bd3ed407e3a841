#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo hospital's vessels, other hospitals, home care plan texts, priced other revenue
// items, and more doctors for the first baby (with the dates they were referred, up to `now`).
void seedDemoSearch(db::Connection &c, const QDateTime &now);

} // namespace server
