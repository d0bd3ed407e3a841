-- PhilHealth case rates, kept by billing: the package of an ICD diagnosis or of an RVS
-- procedure, and the packages' amounts and shares. The ward only reads them.
CREATE TABLE MEDICARE.tbMedPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Package VARCHAR(200),
    Amount NUMERIC(12,2),
    PF NUMERIC(12,2),
    HCIPercentage NUMERIC(5,2),
    PFPercentage NUMERIC(5,2),
    CaseRatePercentage NUMERIC(5,2),
    isAllowSecondCR SMALLINT
);

CREATE TABLE MEDICARE.tbMed_MedicalCaseRates (
    ICDCode VARCHAR(20) NOT NULL,
    PackageId VARCHAR(20),
    Description VARCHAR(500),
    Status VARCHAR(1)
);
CREATE INDEX ixMedicalCaseRatesICD ON MEDICARE.tbMed_MedicalCaseRates (ICDCode);

CREATE TABLE MEDICARE.tbMed_Procedures (
    rvscode VARCHAR(20) NOT NULL,
    PackageID VARCHAR(20),
    Description VARCHAR(500)
);
CREATE INDEX ixMedProceduresRVS ON MEDICARE.tbMed_Procedures (rvscode);

-- The relative value scale: the catalogue of procedures.
CREATE TABLE MEDICARE.tbmedrvs (
    node_key VARCHAR(20) NOT NULL PRIMARY KEY,
    description VARCHAR(500),
    Unit NUMERIC(8,2)
);

-- A row once billing has computed an admission's PhilHealth benefits.
CREATE TABLE MEDICARE.TBMEDACTUAL (
    IDNUM VARCHAR(20) NOT NULL,
    ComputedDate TIMESTAMP
);
CREATE INDEX ixMedActualID ON MEDICARE.TBMEDACTUAL (IDNUM);
