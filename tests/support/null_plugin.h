// Plug-in objects of the tests' own whose every operation does nothing and
// answers false, null or zero: the kit's no-op operations. Stand-ins (a
// planets object answering for the Earth, a plug-in for reading the base
// classes' layout) derive from them and override only what they are about.
#ifndef TESTS_NULL_PLUGIN_H
#define TESTS_NULL_PLUGIN_H

#include "kit/no_op_operations.h"

using NullStarObject = vemar_kit::NoOpOperations<VemarStarBase>;
using NullToolObject = vemar_kit::NoOpToolOperations;

#endif
