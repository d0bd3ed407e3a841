-- Hospital-wide settings: one row (the first row is the one read).
CREATE TABLE PATIENT_DATA.tbHospitalInfo (
    HospitalInfoID {AUTOID},
    Company VARCHAR(100),
    Address1 VARCHAR(200),
    Bygeneric SMALLINT,
    MTSServerName VARCHAR(50),
    IsNursePrint SMALLINT,
    PhoneNum VARCHAR(50),
    ClientName VARCHAR(20),
    IsLBDirectCharging SMALLINT,
    IsXRDirectCharging SMALLINT,
    IsUSDirectCharging SMALLINT,
    IsCTDirectCharging SMALLINT,
    IsHSDirectCharging SMALLINT,
    IsShowAmount SMALLINT,
    IsPrintChargeSlip SMALLINT,
    IsCutoffClearance SMALLINT,
    CutoffClearanceTime VARCHAR(8),
    IsValidateRoomTransfer SMALLINT,
    IsAllowRoomTransferWithPendingRequest SMALLINT,
    ISAllowNICUPostChargesIfCashBasis SMALLINT,
    IsAllowSupervisorCodeForCancellationOfCharges SMALLINT,
    IsAllowPostReturnMedicinesInNursery SMALLINT,
    IsAllowClinicalAssessmentWithoutValidation SMALLINT,
    IsAllowEntryOfReasonForCancellation SMALLINT,
    IsAllowByPassClinicalDepartmentCashBasis SMALLINT,
    PSIOxygenComputationType NUMERIC(9,2),
    isallowopenclosetank SMALLINT,
    isstat SMALLINT,
    CashStatRate DOUBLE PRECISION,
    chargeStatRate DOUBLE PRECISION,
    AllowZeroOnHand SMALLINT,
    islistcost SMALLINT,
    isCompanyPrice SMALLINT,
    isAllowEditAmount SMALLINT,
    AllowViewLabVerifiedResult SMALLINT,
    isClearFinalDiag SMALLINT,
    blnRequireRadioReason SMALLINT,
    UseICDNurseDischarge SMALLINT,
    RequireNurseMedicalFee SMALLINT,
    IsAllowBillingCheckListEntry SMALLINT,
    MultipleDxNurseCaseRate SMALLINT,
    RequireCaseRateTag SMALLINT,
    EnableSaveButtonDischargeOrder SMALLINT,
    HighAlert SMALLINT,
    IsAutoSavingOfDischargeOrderDateTime SMALLINT,
    IsAllowNurseToDischarge SMALLINT
);

-- Patient master: one row per patient (hospital number).
CREATE TABLE PATIENT_DATA.tbMaster (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(60) NOT NULL,
    FirstName VARCHAR(60),
    MiddleName VARCHAR(60),
    Sex VARCHAR(1),
    BirthDate TIMESTAMP,
    BloodType VARCHAR(10),
    CivilStatusID VARCHAR(10),
    HouseStreet VARCHAR(100),
    Barangay VARCHAR(60),
    Town VARCHAR(60),
    Province VARCHAR(60),
    BirthPlace VARCHAR(100),
    NationalityID VARCHAR(10),
    ReligionID VARCHAR(10),
    SpouseName VARCHAR(100),
    FatherName VARCHAR(100),
    MotherName VARCHAR(100),
    AccountNum VARCHAR(20)
);
CREATE INDEX ixMasterName ON PATIENT_DATA.tbMaster (LastName, FirstName);

CREATE TABLE PATIENT_DATA.tbMaster2 (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Philhealth VARCHAR(20)
);

-- In-patient admissions.
CREATE TABLE PATIENT_DATA.tbPatient (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL REFERENCES PATIENT_DATA.tbMaster (HospNum),
    AdmDate TIMESTAMP NOT NULL,
    DcrDate TIMESTAMP,
    BillingDate TIMESTAMP,
    RoomID VARCHAR(20),
    RoomRate NUMERIC(12,2),
    HowAdmittedID VARCHAR(10),
    AccountNum VARCHAR(20),
    AccountNumII VARCHAR(20),
    HospPlan VARCHAR(1),
    AttendingDr1 VARCHAR(20),
    AttendingDr2 VARCHAR(20),
    AttendingDr3 VARCHAR(20),
    AttendingDr4 VARCHAR(20),
    AttendingDr5 VARCHAR(20),
    AttendingDr6 VARCHAR(20),
    AttendingDr7 VARCHAR(20),
    AdmittingDr VARCHAR(20),
    ReferringDr VARCHAR(20),
    ResultID VARCHAR(10),
    DispositionID VARCHAR(10),
    ReasonReferredTo VARCHAR(255),
    ReferredTo VARCHAR(255),
    HospID VARCHAR(20),
    LateCharges SMALLINT
);
CREATE INDEX ixPatientHospNum ON PATIENT_DATA.tbPatient (HospNum);
CREATE INDEX ixPatientRoom ON PATIENT_DATA.tbPatient (RoomID, DcrDate);

-- Admission flags: which departments may charge the account (0 or Null: cash basis).
CREATE TABLE PATIENT_DATA.tbPatient2 (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY REFERENCES PATIENT_DATA.tbPatient (IDNum),
    OkeyNICU SMALLINT,
    OkeyLab SMALLINT,
    OkeyXray SMALLINT,
    OkeyUltra SMALLINT,
    OkeyPH SMALLINT,
    OkeyCS SMALLINT,
    OkeyCT SMALLINT,
    OkeyPT SMALLINT,
    OkeyHS SMALLINT,
    OkeyRTS SMALLINT,
    OkeyAU SMALLINT,
    OkeyNU SMALLINT,
    OkeyMRI SMALLINT,
    OkeyMammo SMALLINT,
    PatientsMed SMALLINT,
    PackageID VARCHAR(20),
    transplantID VARCHAR(5),
    dialysisID VARCHAR(5),
    VIP SMALLINT,
    DietID VARCHAR(10),
    DietRemarks VARCHAR(255),
    PatientClass VARCHAR(1),
    AdmissionTypeID VARCHAR(10),
    CashBasisRemarks VARCHAR(255)
);

CREATE TABLE PATIENT_DATA.tbPatientHistory (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    ADMDiagnosis VARCHAR(2000),
    ChiefComplaint VARCHAR(2000),
    AdmittingImpression VARCHAR(2000),
    BriefHistory VARCHAR(4000),
    PhysicalExamination VARCHAR(4000),
    Precautions VARCHAR(2000),
    HAMAReason VARCHAR(1000),
    FinalDiagnosis VARCHAR(2000),
    Height VARCHAR(20),
    Weight VARCHAR(20),
    Procedures VARCHAR(2000)
);

-- Out-patient (ER / OPD) visits: admission numbers ending in "B".
CREATE TABLE PATIENT_DATA.tbOutPatient (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL REFERENCES PATIENT_DATA.tbMaster (HospNum),
    AdmDate TIMESTAMP NOT NULL,
    DcrDate TIMESTAMP,
    BillingDate TIMESTAMP,
    AccountNum VARCHAR(20),
    Doctor1 VARCHAR(20),
    Doctor3 VARCHAR(20),
    PackageID VARCHAR(20),
    LateCharges SMALLINT
);
CREATE INDEX ixOutPatientHospNum ON PATIENT_DATA.tbOutPatient (HospNum);

CREATE TABLE PATIENT_DATA.tbOutpatientHistory (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    ChiefComplaint VARCHAR(2000),
    Diagnosis1 VARCHAR(20),
    Precautions VARCHAR(2000)
);

CREATE TABLE PATIENT_DATA.tbHowAdmitted (
    HowAdmittedID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(60) NOT NULL
);
