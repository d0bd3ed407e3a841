-- What the chart's request grids show of a request beside its status.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ItemDescription VARCHAR(200);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RequestBy VARCHAR(20);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ResultDate TIMESTAMP;
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ResultBy VARCHAR(20);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Remarks VARCHAR(200);
-- The reason the nurse gave when she revoked the request.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RevokeRemarks VARCHAR(200);

-- Television remote controls lent to the room: charged to the admission until credited back.
CREATE TABLE STATION.tbNurseRemoteControl (
    IDNum VARCHAR(20) NOT NULL,
    Amount NUMERIC(12,2) NOT NULL,
    ChargeDate TIMESTAMP,
    CreditDate TIMESTAMP
);
CREATE INDEX ixRemoteControlID ON STATION.tbNurseRemoteControl (IDNum);
