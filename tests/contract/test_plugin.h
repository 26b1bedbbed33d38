// A plug-in object of the tests' own, for reading the base classes' layout:
// every operation of VemarToolBase (and so of VemarStarBase) with an empty
// body. It adds no data, like the real plug-ins.
#ifndef TESTS_CONTRACT_TEST_PLUGIN_H
#define TESTS_CONTRACT_TEST_PLUGIN_H

#include "null_plugin.h"

class TestPlugin final : public NullToolObject {};

#endif
