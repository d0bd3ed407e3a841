-- The money reports read a range of days of the stock card's lines: by their date, analysed at
-- once as the bill's are.
CREATE INDEX ixStockcardDate ON INVENTORY.tbInvStockcard (TransDate);
ANALYZE INVENTORY.tbInvStockcard;
