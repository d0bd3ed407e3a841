-- Items of a package that the nurse left out of a charge slip, recorded with the slip.
CREATE TABLE STATION.tbNurseUnusedPackageItems (
    IDNum VARCHAR(20) NOT NULL,
    PackageID VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20),
    RevenueID VARCHAR(10),
    Quantity NUMERIC(12,2),
    UnitPrice NUMERIC(18,6),
    LocationID VARCHAR(10),
    UserID VARCHAR(20),
    RefNum VARCHAR(20),
    TransDate TIMESTAMP
);
CREATE INDEX ixUnusedPackageItemsID ON STATION.tbNurseUnusedPackageItems (IDNum, RefNum);
