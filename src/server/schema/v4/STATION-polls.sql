-- Until when Billing's processing of a discharge order holds; the ward is reminded once it
-- has passed.
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN GoodUpTo TIMESTAMP;

-- Verified laboratory and radiology results waiting to be printed at the ward; printed once
-- PrintedDate is set.
CREATE TABLE STATION.tbNurseResultsAutoPrint (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    DepartmentCode VARCHAR(10) NOT NULL,
    VerifiedDate TIMESTAMP,
    PrintedDate TIMESTAMP
);
-- The ward asks only for the few not yet printed, among years of printed ones.
CREATE INDEX ixResultsAutoPrintPending ON STATION.tbNurseResultsAutoPrint (IDNum) WHERE PrintedDate IS NULL;
CREATE INDEX ixResultsAutoPrintID ON STATION.tbNurseResultsAutoPrint (IDNum);
