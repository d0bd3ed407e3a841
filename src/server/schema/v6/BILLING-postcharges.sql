-- Who posted a bill line, from which station, and the package it belongs to: the station's
-- list of posted charges shows them.
ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN StationID VARCHAR(10);
ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN UserID VARCHAR(10);
ALTER TABLE BILLING.tbBillDailyBill ADD COLUMN PackageID VARCHAR(20);
CREATE INDEX ixDailyBillStation ON BILLING.tbBillDailyBill (IDNum, StationID);
