-- The doctor's medicine orders as the nurse transcribed them for the pharmacy, one note per
-- medicine; the notes of one save share their TranscriptionNum. Status: Null while the
-- pharmacy has not seen the note, 'REVOKED' by the ward, a text beginning with 'OR' once the
-- pharmacy has processed it.
CREATE TABLE STATION.tbNurseTranscriptionNotes (
    NoteID {AUTOID},
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    PatientType VARCHAR(1),
    ItemID VARCHAR(20) NOT NULL,
    Amount NUMERIC(12,2),
    Quantity NUMERIC(12,2),
    DosageID VARCHAR(10),
    SectionID VARCHAR(10),
    TransDate TIMESTAMP,
    RevenueID VARCHAR(10),
    DoctorID VARCHAR(20),
    ReferringDr VARCHAR(20),
    UserID VARCHAR(10),
    Remarks VARCHAR(300),
    ItemDescription VARCHAR(150),
    StationID VARCHAR(10),
    ForPharmacy VARCHAR(1),
    GenericFlag VARCHAR(1),
    TranscriptionNum VARCHAR(20),
    RoomID VARCHAR(20),
    Status VARCHAR(30)
);
CREATE INDEX ixTranscriptionNotesID ON STATION.tbNurseTranscriptionNotes (IDNum, TranscriptionNum);
