-- '1' on the oxygen items charged by tank or by the hour while the pipe runs.
ALTER TABLE BUILD_FILE.tbCoOtherRevenue ADD COLUMN IsOpenClose VARCHAR(1);
