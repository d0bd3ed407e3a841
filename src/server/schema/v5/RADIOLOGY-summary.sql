-- Radiology results, one row per examination of a request, one table per section (X-ray,
-- ultrasound, CT scan). ItemCode is the section's exam code: BUILD_FILE.tbCoXrayExam,
-- BUILD_FILE.tbCoUltraExam, or the CT exams of BUILD_FILE.tbCoOtherRevenue. TransDate is when
-- the examination was done; Radiologist is a doctor code.
CREATE TABLE RADIOLOGY.tbXRResult (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    ItemCode VARCHAR(20),
    TransDate TIMESTAMP,
    ResultDate TIMESTAMP,
    Radiologist VARCHAR(20),
    Interpretation TEXT
);
CREATE INDEX ixXRResultAdmission ON RADIOLOGY.tbXRResult (IDNum);
CREATE INDEX ixXRResultRequest ON RADIOLOGY.tbXRResult (RequestNum);

CREATE TABLE RADIOLOGY.tbUlResult (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    ItemCode VARCHAR(20),
    TransDate TIMESTAMP,
    ResultDate TIMESTAMP,
    Radiologist VARCHAR(20),
    Interpretation TEXT
);
CREATE INDEX ixUlResultAdmission ON RADIOLOGY.tbUlResult (IDNum);
CREATE INDEX ixUlResultRequest ON RADIOLOGY.tbUlResult (RequestNum);

CREATE TABLE RADIOLOGY.tbCTResult (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    ItemCode VARCHAR(20),
    TransDate TIMESTAMP,
    ResultDate TIMESTAMP,
    Radiologist VARCHAR(20),
    Interpretation TEXT
);
CREATE INDEX ixCTResultAdmission ON RADIOLOGY.tbCTResult (IDNum);
CREATE INDEX ixCTResultRequest ON RADIOLOGY.tbCTResult (RequestNum);
