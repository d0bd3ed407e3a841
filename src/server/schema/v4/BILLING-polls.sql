-- Bill claim slips of the admissions; 'P' once the ward has printed them.
CREATE TABLE BILLING.tbBillClaimSlip (
    ClaimSlipNo VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    SlipDate TIMESTAMP,
    Amount NUMERIC(12,2),
    NurseID VARCHAR(20),
    status VARCHAR(1)
);
CREATE INDEX ixClaimSlipID ON BILLING.tbBillClaimSlip (IDNum);
CREATE INDEX ixClaimSlipStatus ON BILLING.tbBillClaimSlip (status);
