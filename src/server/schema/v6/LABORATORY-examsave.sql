-- The last charge slip of the laboratory's direct charging.
CREATE TABLE LABORATORY.tbLabChargeCounter (
    RefNum BIGINT NOT NULL
);
INSERT INTO LABORATORY.tbLabChargeCounter (RefNum) VALUES (0);
