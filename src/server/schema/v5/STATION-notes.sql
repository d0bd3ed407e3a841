-- The nurses' free-text notes of an admission, one row a note. TransNum comes from the
-- counter below; UserID is the nurse who saved the note.
CREATE TABLE STATION.tbNurseNotes (
    TransNum INTEGER NOT NULL PRIMARY KEY,
    IDNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP,
    Dayshift VARCHAR(10),
    Notes VARCHAR(8000),
    UserID VARCHAR(20),
    StationID VARCHAR(10),
    EncodeDate TIMESTAMP
);
CREATE INDEX ixNurseNotesID ON STATION.tbNurseNotes (IDNum, TransDate);
ALTER TABLE STATION.tbNURChargeSlip ADD COLUMN NurseNotesNum INTEGER NOT NULL DEFAULT 0;
