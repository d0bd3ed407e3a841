-- Who discharged the admission, from which room and under which attending doctor.
ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DcrUserID VARCHAR(20);
ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DcrRoomID VARCHAR(20);
ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN DcrDoctorID VARCHAR(20);

-- How an admission ends: its result and its disposition.
CREATE TABLE PATIENT_DATA.tbAdmResult (
    ResultID VARCHAR(10) NOT NULL PRIMARY KEY,
    Result VARCHAR(50) NOT NULL
);
CREATE TABLE PATIENT_DATA.tbAdmDisposition (
    DispositionID VARCHAR(10) NOT NULL PRIMARY KEY,
    Disposition VARCHAR(50) NOT NULL
);
