/*
 * Seeds the demo hospital's drug and supply catalogue from constant tables: the generic names
 * first, then each medicine and supply through addItem, then the dosage codes. addItem makes sure
 * the item's master row exists and overwrites its descriptive and price columns. It then gives the
 * item one stock row at its location and adds company, room-class and formulary rows according to
 * the letters in its marks string. One running index across both item tables spreads the stock
 * figures, so the order of the tables and of their rows decides each item's on-hand quantity.
 * Every write goes through the caller's connection; nothing here opens a transaction.
 */
#include "server/demo/requests/DemoInventory.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// One row of INVENTORY.tbInvGeneric; its id is what a Medicine's generic field points at.
struct Generic {
    const char *id, *name, *classification;
};

// Inserted before any item by seedDemoInventory, so the GenericID written onto a medicine always
// names a generic that already exists.
const Generic kGenerics[] = {
    {"G001", "AMPICILLIN", "ANTI-INFECTIVES"},        {"G002", "GENTAMICIN", "ANTI-INFECTIVES"},
    {"G003", "PHYTOMENADIONE", "VITAMINS"},           {"G004", "DEXTROSE", "FLUIDS AND ELECTROLYTES"},
    {"G005", "PARACETAMOL", "ANALGESICS"},            {"G006", "PORACTANT ALFA", "RESPIRATORY"},
    {"G007", "AMIKACIN", "ANTI-INFECTIVES"},          {"G008", "CEFOTAXIME", "ANTI-INFECTIVES"},
    {"G009", "AMINOPHYLLINE", "RESPIRATORY"},         {"G010", "CAFFEINE CITRATE", "RESPIRATORY"},
    {"G011", "DOPAMINE", "CARDIOVASCULAR"},           {"G012", "DOBUTAMINE", "CARDIOVASCULAR"},
    {"G013", "INSULIN REGULAR", "HORMONES"},          {"G014", "POTASSIUM CHLORIDE", "FLUIDS AND ELECTROLYTES"},
    {"G015", "CALCIUM GLUCONATE", "FLUIDS AND ELECTROLYTES"}, {"G016", "SALBUTAMOL", "RESPIRATORY"},
    {"G017", "ERYTHROMYCIN", "ANTI-INFECTIVES"},      {"G018", "PHENOBARBITAL", "ANTICONVULSANTS"},
    {"G019", "HEPATITIS B VACCINE", "VACCINES"},      {"G020", "LACTATED RINGER'S", "FLUIDS AND ELECTROLYTES"},
};

// Marks: i inactive, r restricted for cash-basis, h high-alert, f refrigerated, 0 out of stock,
// c company price, n off the national formulary list, p priced by room class.
struct Medicine {
    // generic is null for items without a generic, which become a NULL GenericID; route is "" for
    // every supply and then becomes NULL; marks is never null in these tables, "" meaning no flags
    // at all.
    const char *id, *name, *generic, *route, *marks;
    // List price in pesos; cost, company and room-class prices are all derived from it in addItem.
    double price;
};

// Written as class "20" at location PH01 with indices 0 to 59, so these rows' positions fix their
// stock figures; only these can land on the formulary list.
const Medicine kMedicines[] = {
    {"10001", "AMPICILLIN 250MG VIAL", "G001", "IV", "pc", 45.00},
    {"10002", "GENTAMICIN 10MG/ML AMPULE", "G002", "IV", "", 38.50},
    {"10003", "VITAMIN K 1MG/0.5ML AMPULE", "G003", "IM", "", 52.00},
    {"10004", "D10W 250ML", "G004", "IV", "", 95.00},
    {"10005", "PARACETAMOL DROPS 100MG/ML", "G005", "ORAL", "", 120.75},
    {"10006", "SURFACTANT 25MG/ML VIAL", "G006", "INTRATRACHEAL", "hfr", 28500.00},
    {"10007", "AMPICILLIN 500MG VIAL", "G001", "IV", "p", 68.00},
    {"10008", "AMPICILLIN 1G VIAL", "G001", "IV", "", 110.00},
    {"10009", "AMPICILLIN 125MG/5ML SUSPENSION", "G001", "ORAL", "", 145.00},
    {"10010", "GENTAMICIN 40MG/ML AMPULE", "G002", "IM", "", 55.00},
    {"10011", "AMIKACIN 100MG/2ML VIAL", "G007", "IV", "c", 175.00},
    {"10012", "AMIKACIN 250MG/2ML VIAL", "G007", "IV", "", 310.00},
    {"10013", "CEFOTAXIME 500MG VIAL", "G008", "IV", "r", 240.00},
    {"10014", "CEFOTAXIME 1G VIAL", "G008", "IV", "r", 395.00},
    {"10015", "AMINOPHYLLINE 25MG/ML AMPULE", "G009", "IV", "h", 48.00},
    {"10016", "CAFFEINE CITRATE 20MG/ML VIAL", "G010", "IV", "n", 650.00},
    {"10017", "CAFFEINE CITRATE 20MG/ML ORAL SOLUTION", "G010", "ORAL", "n", 780.00},
    {"10018", "DOPAMINE 40MG/ML AMPULE", "G011", "IV", "h", 85.00},
    {"10019", "DOBUTAMINE 250MG/20ML VIAL", "G012", "IV", "h0", 560.00},
    {"10020", "INSULIN REGULAR 100IU/ML VIAL", "G013", "SC", "hf", 520.00},
    {"10021", "POTASSIUM CHLORIDE 2MEQ/ML VIAL", "G014", "IV", "h", 62.00},
    {"10022", "CALCIUM GLUCONATE 10% AMPULE", "G015", "IV", "", 72.00},
    {"10023", "SALBUTAMOL 2.5MG/2.5ML NEBULE", "G016", "INHALATION", "", 28.25},
    {"10024", "ERYTHROMYCIN OPHTHALMIC OINTMENT", "G017", "OPHTHALMIC", "", 135.00},
    {"10025", "PHENOBARBITAL 130MG/ML AMPULE", "G018", "IV", "r", 90.00},
    {"10026", "HEPATITIS B VACCINE PEDIA 0.5ML", "G019", "IM", "fc", 420.00},
    {"10027", "LACTATED RINGER'S 500ML", "G020", "IV", "", 88.00},
    {"10028", "D5 0.3 NACL 500ML", "G004", "IV", "", 92.00},
    {"10029", "D50W 50ML VIAL", "G004", "IV", "h", 65.00},
    {"10030", "PARACETAMOL 120MG/5ML SYRUP", "G005", "ORAL", "", 85.50},
    {"10031", "PARACETAMOL 125MG SUPPOSITORY", "G005", "RECTAL", "", 32.00},
    {"10032", "PARACETAMOL 150MG/ML AMPULE", "G005", "IV", "0", 45.00},
    {"10033", "ERYTHROMYCIN 200MG/5ML SUSPENSION", "G017", "ORAL", "", 210.00},
    {"10034", "SALBUTAMOL 2MG/5ML SYRUP", "G016", "ORAL", "n", 75.00},
    {"10035", "PHYTOMENADIONE 10MG/ML AMPULE", "G003", "IM", "", 68.00},
    {"10036", "GENTAMICIN OPHTHALMIC DROPS", "G002", "OPHTHALMIC", "", 98.00},
    {"10037", "HYDROCORTISONE 1% CREAM", nullptr, "TOPICAL", "", 115.00},
    {"10038", "MUPIROCIN 2% OINTMENT", nullptr, "TOPICAL", "n", 345.00},
    {"10039", "NYSTATIN 100,000IU/ML SUSPENSION", nullptr, "ORAL", "", 185.00},
    {"10040", "FERROUS SULFATE DROPS", nullptr, "ORAL", "", 95.00},
    {"10041", "MULTIVITAMINS DROPS", nullptr, "ORAL", "", 150.00},
    {"10042", "ZINC SULFATE 20MG/ML SYRUP", nullptr, "ORAL", "", 120.00},
    {"10043", "SODIUM BICARBONATE 8.4% AMPULE", nullptr, "IV", "h", 58.00},
    {"10044", "MIDAZOLAM 5MG/ML AMPULE", nullptr, "IV", "hr", 145.00},
    {"10045", "FENTANYL 50MCG/ML AMPULE", nullptr, "IV", "hr0", 210.00},
    {"10046", "MORPHINE 10MG/ML AMPULE", nullptr, "IV", "h", 160.00},
    {"10047", "HEPARIN 5000IU/ML VIAL", nullptr, "IV", "hf", 380.00},
    {"10048", "VANCOMYCIN 500MG VIAL", nullptr, "IV", "rc", 890.00},
    {"10049", "MEROPENEM 500MG VIAL", nullptr, "IV", "r", 1450.00},
    {"10050", "FUROSEMIDE 10MG/ML AMPULE", nullptr, "IV", "", 35.00},
    {"10051", "RANITIDINE 25MG/ML AMPULE", nullptr, "IV", "", 42.00},
    {"10052", "OMEPRAZOLE 40MG VIAL", nullptr, "IV", "", 260.00},
    {"10053", "IMMUNE GLOBULIN IV 2.5G", nullptr, "IV", "fr", 9800.00},
    {"10054", "BCG VACCINE 10 DOSES", nullptr, "ID", "f", 520.00},
    {"10055", "ORAL REHYDRATION SALTS SACHET", nullptr, "ORAL", "", 18.00},
    {"10056", "PETROLEUM JELLY 50G", nullptr, "TOPICAL", "", 65.00},
    {"10057", "SODIUM CHLORIDE 0.9% NEBULE", nullptr, "INHALATION", "", 22.00},
    {"10058", "CHLORAMPHENICOL EYE DROPS", nullptr, "OPHTHALMIC", "i", 88.00},
    {"10059", "LIDOCAINE 2% VIAL", nullptr, "SC", "", 74.00},
    {"10060", "EPINEPHRINE 1MG/ML AMPULE", nullptr, "IV", "h", 48.00},
};

// Same shape as the medicines but written as class "20"-excluded class "21" at CS01, continuing
// the stock index from 60, so 20001 gets 20 + (60 × 37) % 480 = 20 + 300 = 320 on hand.
const Medicine kSupplies[] = {
    {"20001", "IV CANNULA G24", nullptr, "", "p", 95.00},          {"20002", "FEEDING TUBE FR5", nullptr, "", "", 45.00},
    {"20003", "NEONATAL DIAPER", nullptr, "", "", 12.00},           {"20004", "SYRINGE 1CC", nullptr, "", "", 8.50},
    {"20005", "SYRINGE 3CC", nullptr, "", "", 9.00},                {"20006", "SYRINGE 5CC", nullptr, "", "", 10.00},
    {"20007", "SYRINGE 10CC", nullptr, "", "c", 14.00},             {"20008", "IV CANNULA G26", nullptr, "", "", 110.00},
    {"20009", "MICROSET IV LINE", nullptr, "", "", 75.00},          {"20010", "EXTENSION TUBING 30CM", nullptr, "", "", 55.00},
    {"20011", "UMBILICAL CATHETER FR3.5", nullptr, "", "r", 650.00}, {"20012", "UMBILICAL CATHETER FR5", nullptr, "", "r", 650.00},
    {"20013", "ENDOTRACHEAL TUBE 2.5", nullptr, "", "", 240.00},    {"20014", "ENDOTRACHEAL TUBE 3.0", nullptr, "", "", 240.00},
    {"20015", "SUCTION CATHETER FR6", nullptr, "", "", 28.00},      {"20016", "SUCTION CATHETER FR8", nullptr, "", "0", 28.00},
    {"20017", "NASAL CANNULA NEONATAL", nullptr, "", "", 135.00},   {"20018", "CPAP PRONGS SMALL", nullptr, "", "", 1250.00},
    {"20019", "OXYGEN HOOD", nullptr, "", "", 480.00},              {"20020", "PULSE OXIMETER PROBE NEONATAL", nullptr, "", "c", 890.00},
    {"20021", "ECG ELECTRODES NEONATAL (3'S)", nullptr, "", "", 95.00}, {"20022", "COTTON BALLS 100'S", nullptr, "", "", 60.00},
    {"20023", "ALCOHOL PADS", nullptr, "", "", 2.50},               {"20024", "GAUZE PADS 4X4", nullptr, "", "", 4.00},
    {"20025", "MICROPORE TAPE 1/2 INCH", nullptr, "", "", 85.00},   {"20026", "TRANSPARENT DRESSING 6X7CM", nullptr, "", "", 45.00},
    {"20027", "STERILE GLOVES 6.5", nullptr, "", "", 25.00},        {"20028", "EXAMINATION GLOVES (PAIR)", nullptr, "", "", 6.00},
    {"20029", "FACE MASK SURGICAL", nullptr, "", "", 5.00},         {"20030", "CORD CLAMP", nullptr, "", "", 12.00},
    {"20031", "URINE COLLECTOR PEDIATRIC", nullptr, "", "", 18.00}, {"20032", "BLOOD LANCET", nullptr, "", "", 3.00},
    {"20033", "PHOTOTHERAPY EYE SHIELD", nullptr, "", "", 210.00},  {"20034", "FEEDING BOTTLE 2OZ", nullptr, "", "", 55.00},
    {"20035", "OROGASTRIC TUBE FR8", nullptr, "", "", 48.00},       {"20036", "STOPCOCK 3-WAY", nullptr, "", "", 38.00},
    {"20037", "INFUSION PUMP SET", nullptr, "", "", 320.00},        {"20038", "BLOOD TRANSFUSION SET PEDIA", nullptr, "", "", 180.00},
    {"20039", "ARM BOARD NEONATAL", nullptr, "", "i", 40.00},       {"20040", "BABY WIPES 80'S", nullptr, "", "n", 145.00},
};

// A dosage code with how many doses it means in a day, stored as DosesPerDay.
struct Dosage {
    const char *id, *name;
    int perDay;
};

// Different codes can share a count: QID and Q6 are both 4, BID and Q12 both 2, and PRN and STAT
// are counted as 1.
const Dosage kDosages[] = {
    {"OD", "ONCE A DAY", 1},       {"BID", "TWICE A DAY", 2},        {"TID", "THREE TIMES A DAY", 3},
    {"QID", "FOUR TIMES A DAY", 4}, {"Q6", "EVERY 6 HOURS", 4},       {"Q8", "EVERY 8 HOURS", 3},
    {"Q12", "EVERY 12 HOURS", 2},  {"HS", "AT BEDTIME", 1},          {"PRN", "AS NEEDED", 1},
    {"STAT", "NOW, ONCE", 1},
};

// True when the flag letter occurs anywhere in the marks string, so the order of letters does not
// matter; "" matches no flag.
bool has(const char *marks, char m)
{
    return QByteArray(marks).contains(m);
}

// Writes one catalogue item and its side rows; index only feeds the on-hand formula and must be
// distinct per item to vary the stock.
void addItem(db::Connection &c, const Medicine &m, const char *itemClass, const char *location, int index)
{
    // The id is bound as a query parameter both for the existence check and for the UPDATE's WHERE
    // clause.
    const QString id = QLatin1String(m.id);
    // The report demo already holds the first items with their names.
    if (c.Query(QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {id}).IsEOF())
        insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", m.id}, {"ItemName", m.name}});
    // Prices travel as two-decimal strings and are cast to NUMERIC(12,2) by the database, e.g.
    // 28.25 stays "28.25" and cost becomes 28.25 × 0.7 = "19.78".
    const QString price = QString::number(m.price, 'f', 2);
    // Average cost is always 70% of the list price: a 45.00 vial gets 31.50.
    const QString cost = QString::number(m.price * 0.7, 'f', 2);
    // Runs on both new and existing rows, so an item already seeded by the report demo ends up
    // with this table's name, price and flags; the insert above must come first or the UPDATE
    // would change nothing. Unrestricted is the inverse of 'r', while HighAlert, Refrigerated and
    // Inactive follow 'h', 'f' and 'i' directly.
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET ItemName = ?, Description = ?, ItemClass = ?, Route = ?, "
                             "Unrestricted = ?, GenericID = ?, HighAlert = ?, Refrigerated = ?, Inactive = ?, "
                             "ListPrice = CAST(? AS NUMERIC(12,2)), AverageCost = CAST(? AS NUMERIC(12,2)) WHERE ItemID = ?"),
              {QLatin1String(m.name), *m.route ? QVariant(QLatin1String(m.route)) : QVariant(), QLatin1String(itemClass),
               *m.route ? QVariant(QLatin1String(m.route)) : QVariant(), has(m.marks, 'r') ? 0 : 1,
               m.generic ? QVariant(QLatin1String(m.generic)) : QVariant(), has(m.marks, 'h') ? 1 : 0,
               has(m.marks, 'f') ? 1 : 0, has(m.marks, 'i') ? 1 : 0, price, cost, id});
    // Out-of-stock items ('0') get 0; the others get 20 + (index × 37) % 480, which stays between
    // 20 and 499, e.g. index 0 gives 20, index 1 gives 57 and index 13 gives 20 + 481 % 480 = 21.
    insertRow(c, "INVENTORY.tbInvOnHand",
              {{"LocationID", location}, {"ItemID", m.id}, {"OnHand", has(m.marks, '0') ? 0 : 20 + (index * 37) % 480}});
    // Company class "H" is charged 90% of list: amikacin at 175.00 gets 157.50.
    if (has(m.marks, 'c'))
        insertRow(c, "INVENTORY.tbInvCompanyPrice", {{"ItemID", m.id}, {"CompanyClass", "H"}, {"CompanyPrice", QString::number(m.price * 0.9, 'f', 2)}});
    // Room classes B, C and D get 110%, 125% and 140% of list: the 45.00 ampicillin vial becomes
    // 49.50, 56.25 and 63.00.
    if (has(m.marks, 'p')) {
        // Ward (A) has no price of its own: it falls back to the list price.
        insertRow(c, "INVENTORY.tbInvClassPrice", {{"ItemID", m.id}, {"RoomClassID", "B"}, {"Price", QString::number(m.price * 1.1, 'f', 2)}});
        insertRow(c, "INVENTORY.tbInvClassPrice", {{"ItemID", m.id}, {"RoomClassID", "C"}, {"Price", QString::number(m.price * 1.25, 'f', 2)}});
        insertRow(c, "INVENTORY.tbInvClassPrice", {{"ItemID", m.id}, {"RoomClassID", "D"}, {"Price", QString::number(m.price * 1.4, 'f', 2)}});
    }
    // Only medicines (class "20") without 'n' go on the formulary list, and only once, since the
    // check skips an item whose row the list already holds; supplies never get there.
    if (!has(m.marks, 'n') && QByteArray(itemClass) == "20"
        && c.Query(QStringLiteral("SELECT ItemID FROM STATION.tbPNFList WHERE ItemID = ?"), {id}).IsEOF())
        insertRow(c, "STATION.tbPNFList", {{"ItemID", m.id}});
}

} // namespace

// The time argument is unused: nothing here is dated.
void seedDemoInventory(db::Connection &c, const QDateTime &)
{
    for (const Generic &g : kGenerics)
        insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", g.id}, {"GenericName", g.name}, {"Classification", g.classification}});
    // Shared by both loops so supplies continue the numbering after the medicines instead of
    // restarting at 0.
    int i = 0;
    for (const Medicine &m : kMedicines)
        addItem(c, m, "20", "PH01", i++);
    for (const Medicine &m : kSupplies)
        addItem(c, m, "21", "CS01", i++);
    // Dosages depend on nothing above and could be written at any point of this function.
    for (const Dosage &d : kDosages)
        insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", d.id}, {"Dosage", d.name}, {"DosesPerDay", d.perDay}});
}

} // namespace server
