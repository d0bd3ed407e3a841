-- The admission as it stands when the page is printed: the room she lies in, its rate, and the
-- account she is charged to ("PERSONAL" under her hospital number for her own); an out-patient's
-- visit has no room. A page never names these from a window's boxes or the ward list's
-- selection: she may have moved since.
SELECT A.RoomID, A.RoomRate,
  CASE WHEN TRIM(COALESCE(A.AccountNum, '')) IN ('', TRIM(A.HospNum)) THEN TRIM(A.HospNum) ELSE TRIM(A.AccountNum) END AS AccountNum,
  CASE WHEN TRIM(COALESCE(A.AccountNum, '')) IN ('', TRIM(A.HospNum)) THEN 'PERSONAL' ELSE COALESCE(C.Company, '') END AS AccountName
FROM (SELECT IDNum, HospNum, RoomID, RoomRate, AccountNum FROM PATIENT_DATA.tbPatient
      UNION ALL
      SELECT IDNum, HospNum, CAST(NULL AS VARCHAR(20)), CAST(NULL AS NUMERIC(12, 2)), AccountNum FROM PATIENT_DATA.tbOutPatient) A
LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = A.AccountNum
WHERE A.IDNum = TRIM(:IDNum)
