-- Doses and part amounts to the millionth of a posted unit (a 5/60 share of a bottle is
-- 0.083333, not 0.08). The client rounds each value to the millionth before it writes, so
-- SQLite, whose NUMERIC and DOUBLE columns keep what they are given, holds the same figures.
ALTER TABLE STATION.tbNurse_AdministeredMedicines ALTER COLUMN Quantity TYPE NUMERIC(18,6);
ALTER TABLE STATION.tbNursePatientMedicines ALTER COLUMN QtyFromPatient TYPE NUMERIC(18,6);
ALTER TABLE STATION.tbAdvMedicineQty ALTER COLUMN PostedAmount TYPE NUMERIC(18,6);
ALTER TABLE STATION.tbAdvMedicineQty ALTER COLUMN CurrentAmount TYPE NUMERIC(18,6);
ALTER TABLE STATION.tbAdvMedicineQty ALTER COLUMN AmountAdministered TYPE NUMERIC(18,6);
