#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace server {

// A medicine the pharmacy issued to an admission, as its stock-card line.
struct PharmacyIssue {
    const char *idNum, *hospNum, *item, *dosage, *slip;
    double quantity;
    QDateTime at;
    const char *issuedBy = "N002";
};

// Writes the issue as the pharmacy's posting writes one: its number from the stock-card
// counter, its amount at the item's list price, the ward's station; then lists the
// admission's new issues for the medicines form, through the procedure the form calls.
// DbError reaches the caller.
void issueFromPharmacy(db::Connection &c, const PharmacyIssue &issue);

} // namespace server
