-- Special patients (1 or 9) are priced at rate class F; RateType: the out-patient visit's
-- rate class for doctors' fees.
ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN IsSpecial SMALLINT;
ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN IsSpecial SMALLINT;
ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN RateType VARCHAR(2);
