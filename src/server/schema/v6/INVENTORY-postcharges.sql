-- The station that issued a stock line to an admission, for the station's list of posted charges.
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN StationID VARCHAR(10);
CREATE INDEX ixStockcardStation ON INVENTORY.tbInvStockcard (IdNum, StationID);
