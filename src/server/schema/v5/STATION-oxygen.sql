-- One row per opened oxygen tank of an admission. Status 1 open, 0 closed; a closed row is
-- never reopened, a new tank line makes a new row. Refnum, Quantity and Amount come from the
-- posted tank line after the opening.
CREATE TABLE STATION.tbOpenClosetank (
    StationID VARCHAR(10),
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20),
    Refnum VARCHAR(20),
    Status SMALLINT NOT NULL,
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    openingtime TIMESTAMP,
    OpenBy VARCHAR(20),
    ClosingTime TIMESTAMP,
    CloseBy VARCHAR(20)
);
CREATE INDEX ixOpenClosetankIDNum ON STATION.tbOpenClosetank (IDNum, Status);
CREATE INDEX ixOpenClosetankRefnum ON STATION.tbOpenClosetank (IDNum, Refnum);
