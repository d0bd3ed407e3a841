-- Vessels and other hospitals, for the code look-ups of the newborn entry and the transfers.
CREATE TABLE BUILD_FILE.tbCoVessel (
    VesselCode VARCHAR(20) NOT NULL PRIMARY KEY,
    VesselName VARCHAR(100) NOT NULL
);
CREATE INDEX ixVesselName ON BUILD_FILE.tbCoVessel ({CASELESS_PREFIX:VesselName});

CREATE TABLE BUILD_FILE.tbcoHospital (
    HospitalID VARCHAR(20) NOT NULL PRIMARY KEY,
    HospitalName VARCHAR(150) NOT NULL
);
CREATE INDEX ixHospitalName ON BUILD_FILE.tbcoHospital ({CASELESS_PREFIX:HospitalName});

-- Other revenue items are picked by name and priced by rate class.
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN OtherRevenue VARCHAR(100);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateA NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateB NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateC NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateD NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateE NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateF NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateG NUMERIC(12,2);
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN RateH NUMERIC(12,2);
