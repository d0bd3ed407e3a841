-- The laboratory exams of one user's last save on one workstation, for the laboratory
-- request form; emptied at the start of that user's next save there.
CREATE TABLE STATION.tbNurse_StatRequest (
    UserID VARCHAR(20) NOT NULL,
    HostName VARCHAR(100) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    SpecimenID VARCHAR(10),
    SectionID VARCHAR(10),
    StatFlag VARCHAR(5),
    StationID VARCHAR(10),
    RequestDate TIMESTAMP
);
CREATE INDEX ixStatRequestUser ON STATION.tbNurse_StatRequest (UserID, HostName);

-- The last charge slip of each department that the station charges directly.
CREATE TABLE STATION.tbNurseDeptChargeCounter (
    XRRefNum BIGINT NOT NULL,
    USRefNum BIGINT NOT NULL,
    CTRefNum BIGINT NOT NULL,
    HSRefNum BIGINT NOT NULL
);
INSERT INTO STATION.tbNurseDeptChargeCounter (XRRefNum, USRefNum, CTRefNum, HSRefNum) VALUES (0, 0, 0, 0);
