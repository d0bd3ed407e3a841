-- The price of each admission package and the ward it is offered to (5: nursery and NICU).
ALTER TABLE BUILD_FILE.tbCoAdmPackage ADD COLUMN GrossAmount NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoAdmPackage ADD COLUMN PackageType INTEGER;

-- The items of an admission package in the order the package lists them: the quantity it
-- includes and the amount of that quantity.
CREATE TABLE BUILD_FILE.tbCoAdmPackageItem (
    PackageID VARCHAR(20) NOT NULL,
    LineNum INTEGER NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Description VARCHAR(200),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    DosageID VARCHAR(20),
    PRIMARY KEY (PackageID, LineNum)
);
