/*
 * Formats a cell address for reading: (2, 3) gives "x: 2, y: 3".
 */
#include "round/CellPosition.h"

std::string CellPosition::ToString() const { return "x: " + std::to_string(x) + ", y: " + std::to_string(y); }
