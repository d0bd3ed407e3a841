-- What a sent discharge order keeps beside its status, as the order forms read it back, and
-- who revoked it and why.
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN BillUpTo TIMESTAMP;
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN OperationDate TIMESTAMP;
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN Procedures VARCHAR(2000);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN OrderedDate TIMESTAMP;
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN MedicalFees VARCHAR(2000);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN Remarks VARCHAR(2000);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN FinalDiagnosis VARCHAR(2000);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN UserID VARCHAR(20);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN PatientName VARCHAR(100);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN StationID VARCHAR(10);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN IsAutoDate SMALLINT;
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN RevokedBy VARCHAR(20);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN RevokeReason VARCHAR(255);
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN RevokeDate TIMESTAMP;

-- The PhilHealth CF4 of an admission; Complete 1 once every part the insurer requires is in.
CREATE TABLE STATION.tbNurseCF4 (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Complete SMALLINT NOT NULL,
    EmployeeCode VARCHAR(20),
    UpdateDate TIMESTAMP
);

-- One notice per admission: two workstations sending an admission's first order at once
-- must not leave two.
CREATE UNIQUE INDEX ixDischargeNoticeAdmission ON STATION.tbNurseDischargeNotice (IDNum);
