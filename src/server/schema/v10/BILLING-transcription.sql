-- The last transcription number handed out ("AS" and the number); billing's other programs
-- advance it as well. The hospital adds its one row.
CREATE TABLE BILLING.tbAssessmentNum (
    AssessmentNum BIGINT NOT NULL
);
