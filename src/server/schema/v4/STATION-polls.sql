-- Until when Billing's processing of a discharge order holds; the ward is reminded once it
-- has passed.
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN GoodUpTo TIMESTAMP;
CREATE INDEX ixDischargeNoticeStatus ON STATION.tbNurseDischargeNotice (RecordStatus);

-- Verified laboratory and radiology results waiting to be printed at the ward; printed once
-- PrintedDate is set.
CREATE TABLE STATION.tbNurseResultsAutoPrint (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    DepartmentCode VARCHAR(10) NOT NULL,
    VerifiedDate TIMESTAMP,
    PrintedDate TIMESTAMP
);
CREATE INDEX ixResultsAutoPrintPending ON STATION.tbNurseResultsAutoPrint (PrintedDate);
CREATE INDEX ixResultsAutoPrintID ON STATION.tbNurseResultsAutoPrint (IDNum);
