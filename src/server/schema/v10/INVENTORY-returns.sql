-- The credit memo and adjustment slip numbers handed out last.
CREATE TABLE INVENTORY.tbInvCreditMemoCounter (
    CreditMemoNum BIGINT NOT NULL,
    AdjustmentNum BIGINT NOT NULL
);
INSERT INTO INVENTORY.tbInvCreditMemoCounter (CreditMemoNum, AdjustmentNum) VALUES (0, 0);

-- An item's classification; code 'I' names it on the credit memo slip.
CREATE TABLE INVENTORY.tbInvClassification (
    ClassificationCode VARCHAR(5) NOT NULL PRIMARY KEY,
    Classification VARCHAR(100)
);
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN ClassificationCode VARCHAR(5);
-- The reason typed for a return, on its credit memo lines.
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN Remarks VARCHAR(300);

-- Return requests sent to the pharmacy or central supply: one row per item of a credit
-- memo. RecordStatus: empty or Null while pending, 'R' revoked by the ward; the pharmacy
-- sets its own mark ('P') when it takes the items back.
CREATE TABLE INVENTORY.TBPHARMACOMMUNICATION (
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20) NOT NULL,
    QtyIssued NUMERIC(12,2),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    ChargeSlip VARCHAR(20),
    CreditMemo VARCHAR(20),
    RecordStatus VARCHAR(1),
    UserID VARCHAR(10),
    StationID VARCHAR(10),
    Remarks VARCHAR(300),
    TransDate TIMESTAMP
);
CREATE INDEX ixPharmaCommunicationID ON INVENTORY.TBPHARMACOMMUNICATION (IDNum, RecordStatus);
