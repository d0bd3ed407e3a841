-- What of an issue the patient did not use or takes home (HomeMeds 1 when above 0).
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN QuantityRec NUMERIC(12,2);
ALTER TABLE INVENTORY.tbInvStockcard ADD COLUMN HomeMeds SMALLINT;
