-- Results and dispositions offered by the discharge desk's lists (Status 1).
ALTER TABLE PATIENT_DATA.tbAdmResult ADD COLUMN Status SMALLINT;
ALTER TABLE PATIENT_DATA.tbAdmDisposition ADD COLUMN Status SMALLINT;
