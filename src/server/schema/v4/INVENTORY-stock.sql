-- The item master's look-up columns. ItemClass "20" medicines, "21" supplies; Unrestricted 0:
-- refused for cash-basis patients; ListPrice is the price when the room's class has none.
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN Description VARCHAR(150);
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN ItemClass VARCHAR(2);
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN Route VARCHAR(20);
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN Unrestricted SMALLINT NOT NULL DEFAULT 1;
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN GenericID VARCHAR(20);
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN HighAlert SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN Refrigerated SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN ListPrice NUMERIC(12,2) NOT NULL DEFAULT 0;
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN AverageCost NUMERIC(12,2) NOT NULL DEFAULT 0;
CREATE INDEX ixInvMasterGeneric ON INVENTORY.tbInvMaster (GenericID);

CREATE TABLE INVENTORY.tbInvGeneric (
    GenericID VARCHAR(20) NOT NULL PRIMARY KEY,
    GenericName VARCHAR(150) NOT NULL,
    Classification VARCHAR(100)
);
CREATE INDEX ixInvGenericName ON INVENTORY.tbInvGeneric (GenericName);

-- The price of an item in a room of a rate class.
CREATE TABLE INVENTORY.tbInvClassPrice (
    ItemID VARCHAR(20) NOT NULL,
    RoomClassID VARCHAR(1) NOT NULL,
    Price NUMERIC(12,2) NOT NULL,
    PRIMARY KEY (ItemID, RoomClassID)
);

-- The price an item has for the companies of one class (BUILD_FILE.tbCoCompany.Class).
CREATE TABLE INVENTORY.tbInvCompanyPrice (
    ItemID VARCHAR(20) NOT NULL,
    CompanyClass VARCHAR(1) NOT NULL,
    CompanyPrice NUMERIC(12,2) NOT NULL,
    PRIMARY KEY (ItemID, CompanyClass)
);

CREATE TABLE INVENTORY.tbInvOnHand (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    OnHand NUMERIC(12,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (LocationID, ItemID)
);
CREATE INDEX ixInvOnHandItem ON INVENTORY.tbInvOnHand (ItemID);

-- Stock-card lines are numbered from this one-row counter; ReturnMark "D" marks a revoke.
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN SequenceNumber BIGINT;
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN PackageID VARCHAR(20);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN Amount NUMERIC(12,2);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN RevenueID VARCHAR(10);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN UserID VARCHAR(10);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN DosageID VARCHAR(10);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN ReturnMark VARCHAR(1);
CREATE UNIQUE INDEX ixStockcardSequence ON INVENTORY.tbInvStockcard (SequenceNumber);
CREATE INDEX ixStockcardAdmission ON INVENTORY.tbInvStockcard (IdNum, ItemID);
CREATE TABLE INVENTORY.tbInvStockcardCounter (
    SequenceNumber BIGINT NOT NULL
);
INSERT INTO INVENTORY.tbInvStockcardCounter (SequenceNumber) VALUES (0);
