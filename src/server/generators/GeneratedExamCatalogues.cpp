/*
 * Fills the laboratory, X-ray, ultrasound and other-revenue exam masters in one transaction from
 * one seeded generator, so the same sizes and seed give the same catalogue. The description,
 * status and rate lambdas all draw from that generator, so each draw shifts every later one.
 */
#include "server/generators/GeneratedExamCatalogues.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateExamCatalogues(db::Connection &c, const ExamCatalogueSizes &s)
{
    static const char *words[] = {"SERUM", "BLOOD", "URINE", "CULTURE", "PANEL", "SCREEN", "PROFILE", "TOTAL", "DIRECT",
                                  "ANTIBODY", "ANTIGEN", "LEVEL", "STUDY", "SCAN", "VIEW", "LATERAL", "PORTABLE", "ROUTINE",
                                  "QUANTITATIVE", "RAPID", "CHEST", "SKULL", "SPINE", "ABDOMEN", "RENAL", "HEPATIC"};
    QRandomGenerator rng(s.seed);
    auto description = [&](int i) {
        QString d;
        // The bound is redrawn on every pass, yet always yields two to four words, followed by the
        // index, e.g. "SERUM PANEL 12".
        for (int w = 0; w < 2 + int(rng.bounded(3)); ++w)
            d += QLatin1String(words[rng.bounded(26)]) + u' ';
        return d + QString::number(i);
    };
    // One exam in forty is inactive.
    auto status = [&] { return rng.bounded(40) ? "A" : "I"; };
    // Seven rates for RateA to RateH (no G) from one base: 1000 gives 1000, 1100, 1250, 1400,
    // 1600, 800, 1200.
    auto rates = [&](double base) {
        return std::array<double, 7>{base, base * 1.1, base * 1.25, base * 1.4, base * 1.6, base * 0.8, base * 1.2};
    };
    static const char *sections[] = {"HEM", "CHE", "MIC", "BB", "SER", "IMM"};
    db::Transaction t(c);
    for (int i = 0; i < s.laboratory; ++i) {
        const auto r = rates(100 + rng.bounded(2000));
        // Codes run "G000" to "G15N" for 1500 exams; X-ray and ultrasound restart at "G000" in
        // their own tables.
        insertRow(c, "BUILD_FILE.tbCoLabExam",
                  {{"LabExamID", QStringLiteral("G%1").arg(i, 3, 36, QLatin1Char('0')).toUpper()}, {"Description", description(i)},
                   {"LabSectionID", sections[rng.bounded(6)]}, {"Status", status()}, {"Common", i % 5 ? "N" : "Y"},
                   {"Unrestricted", 1}, {"RateA", r[0]}, {"RateB", r[1]}, {"RateC", r[2]}, {"RateD", r[3]}, {"RateE", r[4]},
                   {"rateF", r[5]}, {"RateH", r[6]}});
    }
    const std::tuple<const char *, const char *, int> masters[] = {{"BUILD_FILE.tbCoXrayExam", "XrayExamID", s.xray},
                                                                   {"BUILD_FILE.tbCoUltraExam", "UltraExamID", s.ultrasound}};
    for (const auto &[table, key, count] : masters) {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("G%1").arg(i, 3, 36, QLatin1Char('0')).toUpper();
            // Table and key names are spliced into the SQL; only the values are bound.
            const QString sql = QStringLiteral("INSERT INTO %1 (%2, Description, Status, Common, Unrestricted, RateA, RateB, RateC, "
                                               "RateD, RateE, rateF, RateH) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(table), QLatin1String(key));
            const auto r = rates(300 + rng.bounded(3000));
            c.Execute(sql, {code, description(i), QLatin1String(status()), QLatin1String(i % 3 ? "N" : "Y"), r[0], r[1], r[2], r[3],
                            r[4], r[5], r[6]});
        }
    }
    for (const char *department : {"PT", "CT", "PA", "AU", "HS", "NU", "NE"}) {
        // At the default 300 each department gets 100 to 300 exams; at 100 or less the bound is 1
        // and it gets exactly 100.
        const int count = 100 + int(rng.bounded(quint32(std::max(1, s.perPickerDepartment - 99))));
        for (int i = 0; i < count; ++i) {
            const auto r = rates(400 + rng.bounded(5000));
            // The department code and a three-digit decimal index, e.g. "GPT007".
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                      {{"OtherRevenueID", QStringLiteral("G%1%2").arg(QLatin1String(department)).arg(i, 3, 10, QLatin1Char('0'))},
                       {"OtherSectionID", department}, {"SectionID", department}, {"OtherRevenue", description(i)},
                       {"Status", status()}, {"Common", i % 4 ? "N" : "Y"}, {"Unrestricted", 1}, {"RateA", r[0]},
                       {"RateB", r[1]}, {"RateC", r[2]}, {"RateD", r[3]}, {"RateE", r[4]}, {"rateF", r[5]}, {"RateH", r[6]}});
        }
    }
    t.commit();
}

} // namespace server
