-- The money reports read a range of days of the stock card's lines: by their date.
CREATE INDEX ixStockcardDate ON INVENTORY.tbInvStockcard (TransDate);
