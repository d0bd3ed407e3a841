#pragma once

namespace server {

// The procedures of the chart's request grids, request cancellation and action buttons.
void registerRequestProcedures();

} // namespace server
