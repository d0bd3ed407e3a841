#pragma once

namespace server {

// The laboratory request form's procedures: the admission's laboratory requests
// (STATION.Get_LaboratoryRequests) and the form's print lines
// (LABORATORY.Lab_CleanUp_tbLabRequestForm, LABORATORY.Lab_SaveRequestForm).
void registerLabFormProcedures();

} // namespace server
