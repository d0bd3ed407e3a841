-- The exam catalogues of the laboratory, X-ray and ultrasound. stat: 'Y' always STAT, 'N'
-- never, anything else STAT on Saturdays and after five. An exam that is a procedure with an
-- open quantity may be ordered up to MaxQty at once.
CREATE TABLE BUILD_FILE.tbCoLabExam (
    LabExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    LabSectionID VARCHAR(10),
    stat VARCHAR(1),
    Isprocedure SMALLINT,
    Openquantity SMALLINT,
    MaxQty NUMERIC(12,2)
);
CREATE TABLE BUILD_FILE.tbCoXrayExam (
    XrayExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Isprocedure SMALLINT,
    Openquantity SMALLINT,
    MaxQty NUMERIC(12,2)
);
CREATE TABLE BUILD_FILE.tbCoUltraExam (
    UltraExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Isprocedure SMALLINT,
    Openquantity SMALLINT,
    MaxQty NUMERIC(12,2)
);

-- Specimens, and the ones each laboratory exam may be taken from.
CREATE TABLE BUILD_FILE.tbCoLabSpecimen (
    SpecimenID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100)
);
CREATE TABLE BUILD_FILE.tbCoLabExamSpecimen (
    LabExamID VARCHAR(20) NOT NULL,
    SpecimenID VARCHAR(10) NOT NULL,
    PRIMARY KEY (LabExamID, SpecimenID)
);

-- Laboratory profiles: the member exams a profile exam stands for, in SortOrder.
CREATE TABLE BUILD_FILE.tbCoLabProfile (
    ProfileID VARCHAR(20) NOT NULL,
    ExamID VARCHAR(20) NOT NULL,
    SortOrder SMALLINT,
    PRIMARY KEY (ProfileID, ExamID)
);

-- Executive packages, by the package code of the admission's flags.
CREATE TABLE BUILD_FILE.tbExecPackageCode (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100)
);
