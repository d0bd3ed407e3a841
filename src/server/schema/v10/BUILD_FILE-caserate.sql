-- The ICD diagnosis catalogue.
CREATE TABLE BUILD_FILE.tbICDDiagMain (
    Code VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(500)
);

-- The RVS code of a service that is a procedure: posting it posts the procedure.
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RVSCode VARCHAR(20);
