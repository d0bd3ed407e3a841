/*
 * Answers the case-rate form's look-ups, each a single-row read through firstRow. firstRow adds
 * LIMIT 1 and, while a CaseRateLookupRound is alive, remembers every answer by statement and bound
 * values in one process-wide cache. plain, capitals and exists shape that row into text,
 * upper-cased text or a yes/no, and share turns a package row into a fee. The round's depth
 * counter and its cache are the only shared state; rounds nest, and the cache is emptied when the
 * last one ends. The wholeAmount helpers round and format money without reading the database.
 */
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/NumberText.h"
#include "platform/db/values/ExactAmount.h"
#include "platform/db/values/Quantity.h"
#include "foundation/SharedConnection.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Numeric.h"

#include <QHash>
#include <QRegularExpression>

namespace {

struct Round {
    int depth = 0;
    QHash<QString, db::Recordset> rows; // by statement and values
};
Round &round()
{
    static Round r; // the window's thread only, as every look-up
    return r;
}

// Outside a round every call reads afresh. Inside a round, a row-less answer is cached too, so a
// code that is missing at the first ask stays missing for the rest of the round. A Query that
// throws stores nothing, so the next ask reads again.
db::Recordset firstRow(const QString &sql, const QVariantList &params)
{
    const QString statement = sql + QStringLiteral(" LIMIT 1");
    Round &r = round();
    if (r.depth == 0)
        return SharedConnection().Query(statement, params);
    QString key = statement;
    // Each value follows a 0x1f separator, and a null value becomes a lone 0x1e. A null and an
    // empty string therefore make different keys.
    for (const QVariant &v : params)
        key += QChar(0x1f) + (v.isNull() ? QString(QChar(0x1e)) : v.toString());
    if (const auto it = r.rows.constFind(key); it != r.rows.cend())
        return *it;
    db::Recordset rs = SharedConnection().Query(statement, params);
    r.rows.insert(key, rs);
    return rs;
}

QString plain(const QString &sql, const QVariantList &params)
{
    const db::Recordset rs = firstRow(sql, params);
    return rs.IsEOF() ? QString() : rs[0].text();
}

QString capitals(const QString &sql, const QVariantList &params)
{
    const db::Recordset rs = firstRow(sql, params);
    if (rs.IsEOF())
        return {};
    const QString text = rs[0].text();
    return gParameters().DisableAutoUCaseHBPS() ? text : text.toUpper();
}

bool exists(const QString &sql, const QVariantList &params)
{
    return !firstRow(sql, params).IsEOF();
}

enum class Share { Hospital, Professional };

std::optional<db::Money> share(const QString &packageId, int caseRateNumber, Share which)
{
    const db::Recordset rs = firstRow(QStringLiteral("SELECT Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage "
                                                     "FROM MEDICARE.tbMedPackage WHERE PackageID = ?"),
                                      {packageId});
    if (rs.IsEOF())
        return std::nullopt;
    // Example for the fallback at the end: Amount 10,000 and PF 3,000 give a hospital share of
    // 7,000 and a professional share of 3,000. A null PF would give 10,000 and 0.
    const db::Money amount = rs["Amount"].isNull() ? db::Money() : rs["Amount"].toMoney();
    const db::Money pf = rs["PF"].isNull() ? db::Money() : rs["PF"].toMoney();
    const db::Field percentage = rs[which == Share::Hospital ? "HCIPercentage" : "PFPercentage"];
    const db::Field caseRate = rs["CaseRatePercentage"];
    // A missing share percentage splits like a first case rate: read as 100 it would give
    // each share the whole amount.
    if (caseRateNumber == 2 && !caseRate.isNull() && caseRate.toMoney() == db::Money::fromCentavos(5000) && !percentage.isNull())
        return db::ExactAmount(amount).percent(percentage.toMoney()).rounded(); // the percentage keeps its two decimals
    return which == Share::Hospital ? amount - pf : pf;
}

} // namespace

CaseRateLookupRound::CaseRateLookupRound() { ++round().depth; }

// Only the end of the outermost round clears the rows. An inner round that ends leaves the outer
// round's cache in use.
CaseRateLookupRound::~CaseRateLookupRound()
{
    if (--round().depth == 0)
        round().rows.clear();
}

QString GetICDCaseRatePackage(const QString &icdCode)
{
    return plain(QStringLiteral("SELECT PackageId FROM MEDICARE.tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icdCode});
}

QString GetRVSCaseRatePackage(const QString &rvsCode)
{
    return plain(QStringLiteral("SELECT PackageID FROM MEDICARE.tbMed_Procedures WHERE rvscode = ?"), {rvsCode});
}

QString GetCaseRatePackageName(const QString &packageId)
{
    return capitals(QStringLiteral("SELECT Package FROM MEDICARE.tbMedPackage WHERE PackageID = ?"), {packageId});
}

QString GetRVSPackageName(const QString &rvsCode)
{
    const QString package = GetRVSCaseRatePackage(rvsCode);
    // An RVS code with no package skips the second read and gives "".
    return package.isEmpty() ? QString() : GetCaseRatePackageName(package);
}

QString GetICDCaseRateDescription(const QString &icdCode)
{
    return capitals(QStringLiteral("SELECT Description FROM MEDICARE.tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icdCode});
}

QString GetICDDescription(const QString &icdCode)
{
    return capitals(QStringLiteral("SELECT Description FROM BUILD_FILE.tbICDDiagMain WHERE Code = ?"), {icdCode});
}

QString GetRVSDescription(const QString &rvsCode)
{
    // The LEFT JOIN keeps the scale's row when no procedure matches, and COALESCE then falls back
    // to the scale's description. A code absent from tbmedrvs returns no row, hence "".
    return capitals(QStringLiteral("SELECT COALESCE(mp.Description, rvs.description) AS Description FROM MEDICARE.tbmedrvs rvs "
                                   "LEFT OUTER JOIN MEDICARE.tbMed_Procedures mp ON rvs.node_key = mp.rvscode "
                                   "WHERE rvs.node_key = ?"),
                    {rvsCode});
}

QString GetRVSUnit(const QString &rvsCode)
{
    const db::Recordset rs = firstRow(QStringLiteral("SELECT Unit FROM MEDICARE.tbmedrvs WHERE node_key = ?"), {rvsCode});
    if (rs.IsEOF() || rs["Unit"].isNull())
        return {};
    // The unit is read as a double and printed with at most fifteen significant digits in the 'g'
    // format, so a whole unit loses its decimal point and trailing zeros.
    return QString::number(rs["Unit"].toDouble(), 'g', 15);
}

QString GetSavedICDDescription(const QString &icdCode, const QString &idNum)
{
    return capitals(QStringLiteral("SELECT ICDDescription FROM STATION.tbPxICDRVS WHERE IDNUM = ? AND ICD = ?"), {idNum, icdCode});
}

QString GetSavedRVSDescription(const QString &rvsCode, const QString &idNum)
{
    return capitals(QStringLiteral("SELECT RVSDescription FROM STATION.tbPxICDRVS WHERE IDNUM = ? AND RVS = ?"), {idNum, rvsCode});
}

std::optional<db::Money> GetCaseRateHospitalFee(const QString &packageId, int caseRateNumber)
{
    return share(packageId, caseRateNumber, Share::Hospital);
}

std::optional<db::Money> GetCaseRateProfessionalFee(const QString &packageId, int caseRateNumber)
{
    return share(packageId, caseRateNumber, Share::Professional);
}

bool IsValidICDCode(const QString &icdCode)
{
    // The case-rate table is asked only when the catalogue lacks the code.
    return exists(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbICDDiagMain WHERE Code = ?"), {icdCode}) ||
           exists(QStringLiteral("SELECT 1 FROM MEDICARE.tbMed_MedicalCaseRates WHERE ICDCode = ? AND Status = '1'"), {icdCode});
}

bool AllowsSecondCaseRate(const QString &packageId)
{
    return exists(QStringLiteral("SELECT 1 FROM MEDICARE.tbMedPackage WHERE PackageID = ? AND isAllowSecondCR = 1"), {packageId});
}

bool IsPhilHealthComputed(const QString &idNum)
{
    return exists(QStringLiteral("SELECT 1 FROM MEDICARE.TBMEDACTUAL WHERE IDNUM = ?"), {idNum});
}

QString wholeAmount(const db::Money &m)
{
    const qint64 c = m.centavos();
    // Rounds the magnitude by adding 50 centavos before the integer division. For example,
    // 1,250.50 (125050) becomes 1,251, -1,250.50 becomes -1,251, and 0.49 becomes 0 and so shows
    // "".
    const qint64 pesos = (c < 0 ? -c + 50 : c + 50) / 100;
    if (pesos == 0)
        return {};
    QString text = db::Money::fromCentavos(pesos * 100).toDisplay();
    text.chop(3); // ".00"
    // The sign is put back by hand because the rounded figure was built from the magnitude.
    return c < 0 ? u'-' + text : text;
}

QString wholeAmount(const std::optional<db::Money> &m)
{
    return m ? wholeAmount(*m) : QString();
}

QString wholeAmountText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^ *[-+]?(\\d+\\.?\\d*|\\.\\d+) *$"));
    QString plain = text;
    // Commas are taken out before the match, so grouped text passes, while text that fails the
    // pattern comes back with its commas. For example, "1,234.5" is matched as 1234.5, rounds to
    // 1,235 and shows "1,235".
    plain.remove(u',');
    if (!number.match(plain).hasMatch())
        return text;
    // Surrounding spaces and a '+' are dropped before parsing, since the pattern lets both
    // through.
    return wholeAmount(db::Money::parse(plain.trimmed().remove(u'+')));
}

bool isFeeAmountText(const QString &text)
{
    return ui::isNumberText(QString(text).remove(u','), ui::NumberKind::Whole);
}
