-- Who posted an out-patient bill line, from which station, and its package, as on the in-patient lines.
ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN StationID VARCHAR(10);
ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN UserID VARCHAR(10);
ALTER TABLE BILLING.tbBillOPDailyOut ADD COLUMN PackageID VARCHAR(20);
