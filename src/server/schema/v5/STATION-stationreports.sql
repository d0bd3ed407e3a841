-- The station reports the chart's report list offers; only rows with RecordStatus 1 are listed.
-- ReportType is the report's code, "0" to "16".
CREATE TABLE STATION.tbNurse_ReportList (
    ReportType VARCHAR(5) NOT NULL,
    ReportName VARCHAR(100) NOT NULL,
    RecordStatus SMALLINT
);
