-- "N" leaves the unit price of a service or heart-station exam open on the clinical assessment.
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN FixRate VARCHAR(1);
-- The departments the clinical assessment offers.
ALTER TABLE BUILD_FILE.tbCoRevenueCode ADD COLUMN ClinicalAssessment SMALLINT NOT NULL DEFAULT 0;
