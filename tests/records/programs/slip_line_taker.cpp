// A second workstation for the return-against-revoke proof: returns the whole of one stock
// line of a slip through the returns window's post, or revokes it through the posted-charges
// revoke, on its own connection, and prints what came of it: "returned CM..", "revoked",
// or "refused" with the reason.
// Usage: slip_line_taker CONNECTION-STRING ADMISSION SLIP ITEM return|revoke
#include "billing/engine/ChargeRevokeData.h"
#include "components/CurrentUser.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "records/returns/ReturnsPostData.h"
#include "server/hospital/Hospital.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 || (args[5] != u"return" && args[5] != u"revoke")) {
        std::fprintf(stderr, "usage: slip_line_taker CONNECTION-STRING ADMISSION SLIP ITEM return|revoke\n");
        return 2;
    }
    const QString idNum = args[2], slip = args[3], item = args[4];
    try {
        server::registerProcedures();
        std::unique_ptr<db::Connection> c = db::Connection::open(args[1], QStringLiteral("WS-") + args[5].toUpper());
        c->setBusyWait(db::Connection::kBusyWaitMs);
        setSharedConnectionProvider([&c]() -> db::Connection & { return *c; });
        components::clsDrug drug;
        drug.InitConnection(*c, QString());
        gDrug = &drug;
        // the road's nurse, whose rights the returns' gate checks
        components::clsCurrentuser nurse;
        nurse.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &nurse;
        // the line as the lists show it: the issue, not its returns
        const db::Recordset l = c->Query(QStringLiteral("SELECT HospNum, RevenueID, Quantity, Amount, LocationID FROM INVENTORY.tbInvStockcard "
                                                        "WHERE IdNum = ? AND RefNum = ? AND ItemID = ? AND COALESCE(CreditMemoNum, '') = '' "
                                                        "AND COALESCE(ReturnMark, '') = ''"),
                                         {idNum, slip, item});
        if (l.IsEOF()) {
            std::fprintf(stderr, "no such line\n");
            return 3;
        }
        const QDateTime now = db::parseStoredDateTime(c->Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
        if (args[5] == u"return") {
            ReturnPost p;
            p.supplies = l["RevenueID"].text() == QLatin1String("CS");
            p.admission = ReadAdmission(idNum).value_or(Admission{});
            p.userId = QStringLiteral("N002");
            p.stationId = QStringLiteral("NIC");
            p.when = now;
            const db::Quantity issued = db::Quantity::fromVariant(l["Quantity"].value());
            const db::Money amount = db::Money::fromVariant(l["Amount"].value());
            try {
                std::printf("returned %s\n", qPrintable(PostReturnLines(p, {{1, slip, item, issued, issued, amount}})));
            } catch (const OverReturn &) {
                std::printf("refused: more than the slip holds\n");
            }
        } else {
            PostedLine line;
            line.dept = l["RevenueID"].text();
            line.item = item;
            line.quantity = l["Quantity"].text();
            line.amount = l["Amount"].text();
            line.slip = slip;
            line.location = l["LocationID"].text();
            const RevokeOutcome o = RevokePostedCharge(*c, {l["HospNum"].text(), idNum, QStringLiteral("NICU-01"), QStringLiteral("NIC"), line,
                                                            QStringLiteral("N001"), {}, QStringLiteral("WRONG PATIENT"), {}, now});
            if (o == RevokeOutcome::Revoked)
                std::printf("revoked\n");
            else
                std::printf("refused: %s\n", qPrintable(RevokeRefusal(o)));
        }
    } catch (const db::DbError &e) {
        std::printf("refused: %s\n", qPrintable(e.description()));
    }
    gDrug = nullptr;
    return 0;
}
