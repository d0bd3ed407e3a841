-- The claim-slip poll reads only the slips the ward has not printed yet: through this index
-- it stays as quick however many printed slips the years leave behind.
CREATE INDEX ixClaimSlipUnprinted ON BILLING.tbBillClaimSlip (IDNum) WHERE status IS NULL OR status <> 'P';
