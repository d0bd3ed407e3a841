-- The discharge instructions and medication sheet of an admission, one per admission for
-- both sheet forms; Diet only from the newer one.
CREATE TABLE STATION.tbNurseDischargeSheet (
    TransNum {AUTOID},
    IDNum VARCHAR(20) NOT NULL UNIQUE,
    Instructions TEXT,
    Medications TEXT,
    CheckUpTo TEXT,
    CheckUpInOn TEXT,
    Diet TEXT,
    EncodedBy VARCHAR(20),
    EncodeDate TIMESTAMP,
    UpdatedBy VARCHAR(20),
    UpdateDate TIMESTAMP
);

-- The home care plan of an admission; a save replaces it.
CREATE TABLE STATION.tbNurseHomeCarePlan (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    PatientName VARCHAR(200),
    Age VARCHAR(20),
    OrderDate TIMESTAMP,
    Activitylevel TEXT,
    dietinstruction TEXT,
    treatment TEXT,
    whattoobserve TEXT,
    consideration TEXT,
    descriptionid VARCHAR(20),
    docname TEXT,
    docdate TIMESTAMP,
    receivedby TEXT,
    receiveddate TIMESTAMP,
    guardianname TEXT,
    dischargenurse TEXT,
    UserID VARCHAR(20),
    EncodeDate TIMESTAMP
);
