-- Newborn admission requests sent to the admitting department: "R" revoked, "Y" admitted,
-- anything else pending.
CREATE TABLE STATION.tbNewBornRegistration (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    AdmissionType VARCHAR(20),
    LastName VARCHAR(60) NOT NULL,
    FirstName VARCHAR(60) NOT NULL,
    MiddleName VARCHAR(60),
    Gender VARCHAR(1),
    Weight NUMERIC(12,2),
    WeightUnit VARCHAR(2),
    AdmissionDateTime TIMESTAMP NOT NULL,
    ObstetricianID VARCHAR(20),
    PediatricianID VARCHAR(20),
    ProvisionalDiagnosis VARCHAR(2000),
    NameOfMother VARCHAR(150),
    NameOfFather VARCHAR(150),
    RequestedBy VARCHAR(150),
    RequestType VARCHAR(1),
    Height VARCHAR(10),
    Length VARCHAR(10),
    HeadCircumference VARCHAR(10),
    MotherIDNum VARCHAR(20),
    ChestCircumference VARCHAR(10),
    AbdomenCircumference VARCHAR(10),
    HospPlan VARCHAR(1),
    AccountNum VARCHAR(20),
    RoomID VARCHAR(20),
    NewBornCondition VARCHAR(10),
    Status VARCHAR(1) NOT NULL DEFAULT 'N',
    DateRequested TIMESTAMP
);
CREATE INDEX ixNewBornRegistrationName ON STATION.tbNewBornRegistration (LastName, FirstName);
CREATE INDEX ixNewBornRegistrationBirth ON STATION.tbNewBornRegistration (AdmissionDateTime);

-- The request number counter: one row.
CREATE TABLE STATION.tbNewBornCounter (
    IDNum INTEGER NOT NULL DEFAULT 0
);
INSERT INTO STATION.tbNewBornCounter (IDNum) VALUES (0);
