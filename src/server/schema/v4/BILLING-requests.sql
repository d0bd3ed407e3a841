-- When, for which department and by whom an assessment was entered.
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN AssessDate TIMESTAMP;
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN RevenueID VARCHAR(10);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN UserID VARCHAR(20);
