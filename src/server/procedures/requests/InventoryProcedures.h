#pragma once

namespace server {

// INVENTORY.Drug_Invent, Inventory.sp_Get_CompanyPrice, Inventory.CheckHAlertRefrigerated.
void registerInventoryProcedures();

} // namespace server
