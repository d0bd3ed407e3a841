-- The nursing admission profile: histories by code slot and the physical examination.
-- SaveDate and UserID say who saved it last; the chart never reads them back.
CREATE TABLE STATION.tbNurseProfile (
    Hospnum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    PH1 VARCHAR(5), PH2 VARCHAR(5), PH3 VARCHAR(5), PH4 VARCHAR(5),
    FH1 VARCHAR(5), FH2 VARCHAR(5), FH3 VARCHAR(5), FH4 VARCHAR(5),
    PSH1 VARCHAR(5), PSH2 VARCHAR(5), PSH3 VARCHAR(5),
    BriefHistory VARCHAR(4000),
    PEskin VARCHAR(2000),
    PEheadneck VARCHAR(2000),
    PEthorax VARCHAR(2000),
    PEabdomen VARCHAR(2000),
    PEextremeties VARCHAR(2000),
    PElympnodes VARCHAR(2000),
    PEgenitalia VARCHAR(2000),
    PErectal VARCHAR(2000),
    PEneurological VARCHAR(2000),
    PEOthers VARCHAR(4000),
    Others VARCHAR(2000),
    SaveDate TIMESTAMP,
    UserID VARCHAR(20),
    PRIMARY KEY (Hospnum, IDNum)
);
