-- The laboratory's released results, one row per exam result of a request: the result text
-- and its normal value, when it was resulted, the charge slip it was charged under, and
-- whether the laboratory verified it and the station printed it.
CREATE TABLE LABORATORY.tbLabResult (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    LabExamID VARCHAR(20) NOT NULL,
    ResultDate TIMESTAMP,
    Result VARCHAR(255),
    NormalValue VARCHAR(255),
    ChargeSlip VARCHAR(20),
    Verified SMALLINT NOT NULL DEFAULT 0,
    Printed SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixLabResultAdmission ON LABORATORY.tbLabResult (IDNum, ResultDate);
CREATE INDEX ixLabResultRequest ON LABORATORY.tbLabResult (RequestNum);
CREATE INDEX ixLabResultSlip ON LABORATORY.tbLabResult (ChargeSlip);
