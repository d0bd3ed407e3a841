-- The unit price the nurse saw on an assessment line, so the slip prints it rather than the
-- amount spread over the quantity (a PSI line or a stat surcharge is not price x quantity).
-- Lines saved before it stay without one and print as before.
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Price NUMERIC(12,2);
