-- The out-patient selling price; an item without one sells to out-patients at its list price.
ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN SellingPriceOut NUMERIC(12,2);
