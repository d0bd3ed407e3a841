-- Stock movements: issues carry the charge slip in RefNum, returns their credit memo.
CREATE TABLE INVENTORY.tbInvStockcard (
    IdNum VARCHAR(20),
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    RefNum VARCHAR(20),
    CreditMemoNum VARCHAR(20),
    Quantity NUMERIC(12,2),
    TransDate TIMESTAMP
);
CREATE INDEX ixStockcardRef ON INVENTORY.tbInvStockcard (RefNum);
CREATE INDEX ixStockcardCreditMemo ON INVENTORY.tbInvStockcard (CreditMemoNum);

-- Packages of items and services, priced by rate class A to E.
CREATE TABLE INVENTORY.tbInvPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    RateA NUMERIC(12,2),
    RateB NUMERIC(12,2),
    RateC NUMERIC(12,2),
    RateD NUMERIC(12,2),
    RateE NUMERIC(12,2)
);

-- The lines of the credit memo a user is about to print, written just before printing.
CREATE TABLE INVENTORY.tbInvCMPrint (
    LineNo {AUTOID},
    UserID VARCHAR(10) NOT NULL,
    RefNum VARCHAR(10),
    Description VARCHAR(90),
    Quantity DOUBLE PRECISION,
    Amount NUMERIC(12,2),
    ChargeSlip VARCHAR(10),
    QtyIssued INTEGER,
    IDNum VARCHAR(10)
);
CREATE INDEX ixCMPrintUser ON INVENTORY.tbInvCMPrint (UserID);
