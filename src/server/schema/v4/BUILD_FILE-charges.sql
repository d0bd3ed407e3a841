-- A doctor's professional fees the nurse may pick from; Status 1: active.
CREATE TABLE BUILD_FILE.tbCoDoctorBill (
    DoctorID VARCHAR(20) NOT NULL,
    Description VARCHAR(100),
    Amount NUMERIC(12,2),
    Status SMALLINT
);
CREATE INDEX ixDoctorBillDoctor ON BUILD_FILE.tbCoDoctorBill (DoctorID);

-- A doctor's fee by rate class, when the fee is priced rather than picked.
CREATE TABLE BUILD_FILE.tbCoDoctorRate (
    DoctorID VARCHAR(20) NOT NULL,
    RateClass VARCHAR(2) NOT NULL,
    Amount NUMERIC(12,2),
    PRIMARY KEY (DoctorID, RateClass)
);
