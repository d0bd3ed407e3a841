-- Admissions under the foundation programme: 0, 1, 'JC' or another code.
CREATE TABLE PATIENT_DATA.tbPatientMarvole (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Marvole VARCHAR(10)
);
