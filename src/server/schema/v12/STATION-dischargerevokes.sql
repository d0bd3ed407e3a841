-- Every revoke of an admission's discharge order: who, when and why. The notice keeps only
-- its latest, and a new order sent after it clears that.
CREATE TABLE STATION.tbNurseDischargeNoticeRevoke (
    IDNum VARCHAR(20) NOT NULL,
    RevokedBy VARCHAR(20),
    RevokeReason VARCHAR(255),
    RevokeDate TIMESTAMP NOT NULL
);
CREATE INDEX ixDischargeNoticeRevokeID ON STATION.tbNurseDischargeNoticeRevoke (IDNum);
