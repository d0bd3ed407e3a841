-- The diagnosis and procedure rows of an admission's case-rate discharge order; CaseType '1'
-- first case rate, '2' second, '' untagged.
CREATE TABLE STATION.tbPxICDRVS (
    IDNUM VARCHAR(20) NOT NULL,
    CASETYPE VARCHAR(1),
    RVS VARCHAR(20),
    ICD VARCHAR(20),
    ICDDescription VARCHAR(1000),
    RVSDescription VARCHAR(1000)
);
CREATE INDEX ixPxICDRVSID ON STATION.tbPxICDRVS (IDNUM);

-- The doctors' professional fees of an admission's case-rate discharge order, by case type.
CREATE TABLE STATION.TBNURSEPROFFEES (
    IDNUM VARCHAR(20) NOT NULL,
    DOCTORID VARCHAR(20),
    DOCTORNAME VARCHAR(200),
    PF NUMERIC(12,2),
    ORDERNUMBER INTEGER,
    CASETYPE VARCHAR(1)
);
CREATE INDEX ixNurseProfFeesID ON STATION.TBNURSEPROFFEES (IDNUM);

-- The specific final descriptions a case-rate diagnosis code may take, in their display order.
CREATE TABLE STATION.TBPHICSUBDESC (
    CODE VARCHAR(20) NOT NULL,
    SubDesc VARCHAR(500),
    DisplayOrder INTEGER
);
CREATE INDEX ixPhicSubDescCode ON STATION.TBPHICSUBDESC (CODE);
