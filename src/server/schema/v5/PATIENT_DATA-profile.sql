-- A patient's allergies, kept across admissions: five code slots and free text.
CREATE TABLE PATIENT_DATA.tbMasterAllergies (
    Hospnum VARCHAR(20) NOT NULL PRIMARY KEY,
    AllergyID1 VARCHAR(5),
    AllergyID2 VARCHAR(5),
    AllergyID3 VARCHAR(5),
    AllergyID4 VARCHAR(5),
    AllergyID5 VARCHAR(5),
    Others VARCHAR(2000)
);
