#pragma once

namespace server {

// The verification of a posted charge's net amount and the credit line that revokes it.
void registerRevokeProcedures();

} // namespace server
