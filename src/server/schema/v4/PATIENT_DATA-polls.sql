-- The wards look up who left today.
CREATE INDEX ixPatientDischarged ON PATIENT_DATA.tbPatient (DcrDate);
