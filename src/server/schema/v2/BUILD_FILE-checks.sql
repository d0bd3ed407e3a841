-- Revenue (department) codes: the stock location of inventory departments, 'P' in DRCR
-- for doctors' fees, 'PH' in StockCardRevenueID for pharmacy stock; the nurses' location
-- picker lists the active ('A') codes open to the nurses (NURActive 'Y').
CREATE TABLE BUILD_FILE.tbCoRevenueCode (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(100),
    LocationID VARCHAR(10),
    DRCR VARCHAR(1),
    StockCardRevenueID VARCHAR(10),
    RecordStatus VARCHAR(1),
    NURActive VARCHAR(1)
);

CREATE TABLE BUILD_FILE.tbCoOtherRevenue (
    OtherRevenueID VARCHAR(20) NOT NULL PRIMARY KEY,
    OtherSectionID VARCHAR(10),
    SectionID VARCHAR(10)
);

CREATE TABLE BUILD_FILE.tbCoAdmPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Package VARCHAR(100) NOT NULL
);

-- Receivable code of a department per station; Mode 1 charge, 2 revoke, 3 late charge.
CREATE TABLE BUILD_FILE.tbCoARCode (
    RevenueID VARCHAR(10) NOT NULL,
    StationID VARCHAR(10) NOT NULL,
    Mode VARCHAR(1) NOT NULL,
    ARCode VARCHAR(20),
    PRIMARY KEY (RevenueID, StationID, Mode)
);

-- HMO price of an item by room class.
CREATE TABLE BUILD_FILE.tbCoHMORate (
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    RoomClassID VARCHAR(1) NOT NULL,
    HMORate NUMERIC(12,2),
    PRIMARY KEY (RevenueID, ItemID, RoomClassID)
);
