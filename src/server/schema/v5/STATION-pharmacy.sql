-- The admission's medicines to administer, rebuilt from its pharmacy requests (not revoked)
-- and what was given of each, before a new medicine is requested.
CREATE TABLE STATION.tbNursePatientMedicines (
    IDNum VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Requested NUMERIC(12,2) NOT NULL,
    Administered NUMERIC(12,2) NOT NULL,
    PRIMARY KEY (IDNum, ItemID)
);
