-- The unused / going-home quantity of an issue is bounded by the doses given, to the millionth.
ALTER TABLE INVENTORY.tbInvStockcard ALTER COLUMN QuantityRec TYPE NUMERIC(18,6);
