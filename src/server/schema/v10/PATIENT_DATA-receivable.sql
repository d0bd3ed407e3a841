-- When billing invoiced the account; late charges are refused from then on.
ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN InvoiceDate TIMESTAMP;
ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN InvoiceDate TIMESTAMP;
