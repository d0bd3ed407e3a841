-- The ICD diagnosis catalogue.
CREATE TABLE BUILD_FILE.tbICDDiagMain (
    Code VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(500)
);
