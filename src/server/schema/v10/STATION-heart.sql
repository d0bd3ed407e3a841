-- The heart station's released results: one row per exam of a request. A package is a row
-- without a form type whose exams carry its request number in PackageRequest; the other
-- rows print on the report of their form type. The doctors are doctor codes. Findings and
-- Interpretation print on the first report of a form, Summary (the duplex or summary part)
-- on the second.
CREATE TABLE STATION.tbHeartResult (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    ExamID VARCHAR(20) NOT NULL,
    FormType VARCHAR(5),
    PackageRequest VARCHAR(20),
    TransDate TIMESTAMP,
    ResultDate TIMESTAMP,
    AttendingDoctor VARCHAR(20),
    Cardiologist VARCHAR(20),
    Findings TEXT,
    Summary TEXT,
    Interpretation TEXT
);
CREATE INDEX ixHeartResultAdmission ON STATION.tbHeartResult (IDNum, TransDate);
CREATE INDEX ixHeartResultRequest ON STATION.tbHeartResult (RequestNum);
CREATE INDEX ixHeartResultPackage ON STATION.tbHeartResult (PackageRequest);

-- The readings behind an ECG (Kind 'E') or pulmonary (Kind 'R') heart station result.
CREATE TABLE STATION.tbHeartReading (
    Kind VARCHAR(1) NOT NULL,
    RequestNum VARCHAR(20) NOT NULL,
    rhythm VARCHAR(60), atrial VARCHAR(20), ventric VARCHAR(20), pwave VARCHAR(60), pr_inter VARCHAR(20),
    qrs VARCHAR(20), st_seg VARCHAR(60), twave VARCHAR(60), qt_inter VARCHAR(20), interpret TEXT,
    ExamTime VARCHAR(20), ResidentID VARCHAR(20), bp VARCHAR(20), WT VARCHAR(20),
    Transtime VARCHAR(20), Height VARCHAR(20), result TEXT
);
CREATE INDEX ixHeartReading ON STATION.tbHeartReading (Kind, RequestNum);

-- What the chart hands over of an ECG or pulmonary result, in the order it sends the values.
CREATE TABLE STATION.tbECGReport (
    Rhythm VARCHAR(60), Atrial VARCHAR(20), Ventric VARCHAR(20), PWave VARCHAR(60), PRInterval VARCHAR(20),
    QRS VARCHAR(20), STSegment VARCHAR(60), TWave VARCHAR(60), QTInterval VARCHAR(20), Interpretation TEXT,
    PatientName VARCHAR(200), IDNum VARCHAR(20), Age VARCHAR(60), ResultDate VARCHAR(40), ExamTime VARCHAR(20),
    RoomID VARCHAR(20), AttendingDoctor VARCHAR(200), Cardiologist VARCHAR(200), ResidentID VARCHAR(20),
    BP VARCHAR(20), WT VARCHAR(20)
);
CREATE TABLE STATION.tbPulmoReport (
    PatientName VARCHAR(200), Age VARCHAR(60), Spare VARCHAR(100), RoomID VARCHAR(20), Sex VARCHAR(20),
    AttendingDoctor VARCHAR(200), TransTime VARCHAR(20), Height VARCHAR(20), ResultDate VARCHAR(40),
    Result TEXT, Cardiologist VARCHAR(200), IDNum VARCHAR(20)
);

-- The released results of rehabilitation medicine ('PT'), nuclear medicine ('NU'), the
-- pulmonary department ('PA') and neurology ('NE'), one row per exam. Result is the
-- rehabilitation result or the interpretation; FormType marks the pulmonary form ('A' blood
-- gas); Section ('A' EEG, else EMG-NCV), FileNumber, NCVData and EMGData are neurology's.
CREATE TABLE STATION.tbDepartmentResult (
    Department VARCHAR(2) NOT NULL,
    RequestNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    ExamID VARCHAR(20),
    TransDate TIMESTAMP,
    ResultDate TIMESTAMP,
    Doctor VARCHAR(20),
    Result TEXT,
    InitialEvaluation TEXT,
    Endorsement TEXT,
    FormType VARCHAR(5),
    ChargeSlip VARCHAR(20),
    Section VARCHAR(5),
    FileNumber VARCHAR(20),
    NCVData TEXT,
    EMGData TEXT
);
CREATE INDEX ixDepartmentResult ON STATION.tbDepartmentResult (Department, IDNum, TransDate);
CREATE INDEX ixDepartmentResultFile ON STATION.tbDepartmentResult (FileNumber);
