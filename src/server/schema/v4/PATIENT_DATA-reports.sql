-- Work rows the report preparations write just before their report opens, kept per
-- workstation (HOST_NAME()) so that two stations printing at once do not mix.

-- The daily census of a month: one row a day.
CREATE TABLE PATIENT_DATA.tbNurseCensusWork (
    Workstation VARCHAR(128) NOT NULL,
    StationID VARCHAR(10) NOT NULL,
    CensusDate TIMESTAMP NOT NULL,
    Remaining INTEGER NOT NULL,
    Admitted INTEGER NOT NULL,
    Discharged INTEGER NOT NULL,
    InHouse INTEGER NOT NULL
);
CREATE INDEX ixCensusWorkStation ON PATIENT_DATA.tbNurseCensusWork (Workstation);

-- One admission's data sheet.
CREATE TABLE PATIENT_DATA.tbNursePatientDataWork (
    Workstation VARCHAR(128) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    PatientName VARCHAR(150),
    Sex VARCHAR(1),
    BirthDate TIMESTAMP,
    Address VARCHAR(250),
    MotherName VARCHAR(150),
    AdmDate TIMESTAMP,
    RoomID VARCHAR(20),
    Doctor VARCHAR(150),
    Diagnosis VARCHAR(250),
    ChiefComplaint VARCHAR(250),
    Height VARCHAR(20),
    Weight VARCHAR(20),
    Account VARCHAR(150),
    Diet VARCHAR(100)
);
CREATE INDEX ixPatientDataWorkStation ON PATIENT_DATA.tbNursePatientDataWork (Workstation);
