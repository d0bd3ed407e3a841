-- The out-patient price of an item.
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN SellingPriceOut NUMERIC(12,2) NOT NULL DEFAULT 0;
