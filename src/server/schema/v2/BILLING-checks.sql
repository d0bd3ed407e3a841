-- Cash assessments: paid once an official receipt number is written; 'R' revoked.
CREATE TABLE BILLING.tbCashAssessment (
    RefNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    AssessType VARCHAR(5) NOT NULL,
    ItemID VARCHAR(20),
    Amount NUMERIC(12,2),
    ORNumber VARCHAR(20),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ixCashAssessmentID ON BILLING.tbCashAssessment (IDNum);
