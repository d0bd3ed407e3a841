-- What a clinical assessment line carries beside its amount.
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN PatientName VARCHAR(150);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Quantity NUMERIC(12,2);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN RequestDocCode VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN RequestDocName VARCHAR(150);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Remarks VARCHAR(500);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN SpecimenID VARCHAR(10);
