/*
 * Defines the global CDF figures; reset replaces them with a default-constructed set.
 */
#include "foundation/state/CdfFigures.h"

CdfFigures gCdfFigures;

void resetCdfFigures() { gCdfFigures = CdfFigures(); }
