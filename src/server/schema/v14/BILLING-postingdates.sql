-- The money reports read a range of days of the posted lines: by their date, not the whole bill.
CREATE INDEX ixDailyBillDate ON BILLING.tbBillDailyBill (TransDate);
CREATE INDEX ixOPDailyOutDate ON BILLING.tbBillOPDailyOut (TransDate);
