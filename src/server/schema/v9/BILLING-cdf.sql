-- How billing reads a bill line: the side of the ledger and the ledger group.
ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN DrCr VARCHAR(1);
ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN LGRP VARCHAR(1);
ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN DrCr VARCHAR(1);
ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN LGRP VARCHAR(1);
CREATE INDEX ixOPDailyOutAdmission ON BILLING.tbBillOPDailyOut (IDNum);

-- A patient's CDF entries, by hospital number; Utilized is what of an entry was used.
CREATE TABLE BILLING.tbParsCDFTransaction (
    hospnum VARCHAR(20) NOT NULL,
    Amount NUMERIC(12,2),
    Utilized NUMERIC(12,2),
    TransDate TIMESTAMP
);
CREATE INDEX ixParsCDFHospNum ON BILLING.tbParsCDFTransaction (hospnum);
