-- The ward's prepared home care plan texts; Status 1 = active.
CREATE TABLE STATION.tbHCPInterpretation (
    Code VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200) NOT NULL,
    Status SMALLINT NOT NULL,
    ActivityLevel VARCHAR(2000),
    DietInstruction VARCHAR(2000),
    Treatment VARCHAR(2000),
    WhatToObserve VARCHAR(2000),
    Consideration VARCHAR(2000),
    StationID VARCHAR(10) NOT NULL
);
CREATE INDEX ixHCPStation ON STATION.tbHCPInterpretation (StationID, Description);

-- When each doctor slot of an admission was last filled: DR2 to DR15 the attending doctors
-- 2 to 15, DR16 the admitting and DR17 the referring doctor.
CREATE TABLE STATION.TBUPDATEDRLOGS (
    IDNUM VARCHAR(20) NOT NULL PRIMARY KEY,
    DR2 TIMESTAMP, DR3 TIMESTAMP, DR4 TIMESTAMP, DR5 TIMESTAMP, DR6 TIMESTAMP, DR7 TIMESTAMP,
    DR8 TIMESTAMP, DR9 TIMESTAMP, DR10 TIMESTAMP, DR11 TIMESTAMP, DR12 TIMESTAMP, DR13 TIMESTAMP,
    DR14 TIMESTAMP, DR15 TIMESTAMP, DR16 TIMESTAMP, DR17 TIMESTAMP
);
