-- The money reports read a range of days of the posted lines: by their date, not the whole bill.
-- Analysed at once, so that a hospital with years of lines has its reports planned on them.
CREATE INDEX ixDailyBillDate ON BILLING.tbBillDailyBill (TransDate);
CREATE INDEX ixOPDailyOutDate ON BILLING.tbBillOPDailyOut (TransDate);
ANALYZE BILLING.tbBillDailyBill;
ANALYZE BILLING.tbBillOPDailyOut;
