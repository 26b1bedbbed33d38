// The two 60-row periodic-term tables of the lunar theory.
#include "computation.h"

const int32_t ravoni_data_lr[60][6] = {};
const int32_t ravoni_data_b[60][5] = {};
