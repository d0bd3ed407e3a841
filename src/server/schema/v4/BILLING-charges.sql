-- Posted bill lines of in-patients and of out-patient visits; RefNum is the charge slip.
CREATE TABLE BILLING.tbBillDailyBill (
    IDNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    TransDate TIMESTAMP
);
CREATE INDEX ixDailyBillRef ON BILLING.tbBillDailyBill (RefNum);
CREATE TABLE BILLING.tbBillOPDailyOut (
    IDNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    TransDate TIMESTAMP
);
CREATE INDEX ixOPDailyOutRef ON BILLING.tbBillOPDailyOut (RefNum);
CREATE INDEX ixCashAssessmentRef ON BILLING.tbCashAssessment (RefNum);
