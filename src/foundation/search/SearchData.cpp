/*
 * Runs the look-ups behind the search dialogs through the shared connection. RunSearchTemplate
 * turns a dialog template into either a procedure call or a query with bound parameters. The Find
 * functions build their own prefix queries and return Code and Description fields.
 * Case-insensitive prefix matching is left to the connection's dialect: caselessPrefix gives the
 * SQL condition for a column and caselessPrefixPattern gives the value bound to it, so the two
 * must always be used as a pair.
 */
#include "foundation/search/SearchData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QRegularExpression>
#include <stdexcept>

const QString kAdmissionTypeSearch = QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType '##'");
const QString kVesselSearch = QStringLiteral("SELECT vesselname,vesselcode FROM BUILD_FILE..tbCoVessel ORDER BY vesselcode");
const QString kHospitalSearch = QStringLiteral(
    "SELECT HospitalName,HospitalID FROM BUILD_FILE..tbcoHospital WHERE HospitalName like '##' + '%' ORDER BY HospitalName");

db::Recordset RunSearchTemplate(const QString &queryTemplate, const QString &searchText)
{
    db::Connection &c = SharedConnection();
    // A template made of just a name with one or two dots and an optional '##' is treated as a
    // procedure, but only if db::Procedures knows the name. The search text is passed only when
    // '##' is present.
    static const QRegularExpression procedure(QStringLiteral("^\\s*(\\w+\\.\\.?\\w+)\\s*('##')?\\s*$"));
    if (const auto m = procedure.match(queryTemplate); m.hasMatch() && db::Procedures::exists(m.captured(1)))
        return c.Call(m.captured(1), m.hasCaptured(2) ? QVariantList{searchText} : QVariantList{});

    // Each match is either a plain '##' or the whole "column like '##' + '%'". For kHospitalSearch
    // the match is "HospitalName like '##' + '%'", which becomes the dialect's condition on
    // HospitalName plus one pattern parameter.
    static const QRegularExpression token(QStringLiteral("(?:([\\w.]+)\\s+like\\s+)?'##'(\\s*\\+\\s*'%')?"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString sql;
    QVariantList params;
    qsizetype from = 0;
    for (auto it = token.globalMatch(queryTemplate); it.hasNext();) {
        const auto m = it.next();
        sql += queryTemplate.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const bool like = m.hasCaptured(1), prefix = m.hasCaptured(2);
        // "col like '##'" without "+ '%'", or "'##' + '%'" without "like", is refused rather than
        // half rewritten.
        if (like != prefix)
            throw std::logic_error("A search template matches '##' either as a value or as \"column like '##' + '%'\".");
        if (prefix) {
            sql += c.dialect().caselessPrefix(m.captured(1));
            params << c.dialect().caselessPrefixPattern(searchText);
        } else {
            sql += u'?';
            params << searchText;
        }
    }
    sql += queryTemplate.mid(from);
    // Any '##' still present here lay outside the quoted form, for example "##" with no
    // apostrophes.
    if (sql.contains(QLatin1String("##")))
        throw std::logic_error("A search template holds '##' outside quotes.");
    // The double-dot database prefix (BUILD_FILE..tbCoVessel) is made single. This is done after
    // the tokens have become '?' placeholders, so the search text is never touched.
    sql.replace(QLatin1String(".."), QLatin1String("."));
    return c.Query(sql, params);
}

db::Recordset FindAdmissionTypes(const QString &text)
{
    return SharedConnection().Call(QStringLiteral("PATIENT_DATA.sp_Adm_SearchAdmissionType"), {text});
}

static db::Recordset findByName(const QString &table, const QString &codeColumn, const QString &nameColumn, const QString &text)
{
    db::Connection &c = SharedConnection();
    // The name column is aliased to Description and the code to Code, matching the field names
    // clssearcher reads. Rows are sorted by name, then by code.
    return c.Query(QStringLiteral("SELECT %1 AS Code, %2 AS Description FROM %3 WHERE ").arg(codeColumn, nameColumn, table) +
                       c.dialect().caselessPrefix(nameColumn) + QStringLiteral(" ORDER BY %1, %2").arg(nameColumn, codeColumn),
                   {c.dialect().caselessPrefixPattern(text)});
}

db::Recordset FindVessels(const QString &text)
{
    return findByName(QStringLiteral("BUILD_FILE.tbCoVessel"), QStringLiteral("VesselCode"), QStringLiteral("VesselName"), text);
}

db::Recordset FindHospitals(const QString &text)
{
    return findByName(QStringLiteral("BUILD_FILE.tbcoHospital"), QStringLiteral("HospitalID"), QStringLiteral("HospitalName"), text);
}

db::Recordset FindHomeCarePlans(const QString &stationCode, const QString &text)
{
    db::Connection &c = SharedConnection();
    // Parameters bind in order: the station code for StationID, then the prefix pattern. Because
    // of the Status = 1 filter, the CASE only ever yields 'ACTIVE'.
    return c.Query(QStringLiteral("SELECT Code, Description, CASE WHEN Status = 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS Status, "
                                  "ActivityLevel, DietInstruction, Treatment, WhatToObserve, Consideration "
                                  "FROM STATION.tbHCPInterpretation WHERE StationID = ? AND Status = 1 AND ") +
                       c.dialect().caselessPrefix(QStringLiteral("Description")) + QStringLiteral(" ORDER BY Description, Code"),
                   {stationCode, c.dialect().caselessPrefixPattern(text)});
}
