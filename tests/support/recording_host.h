// The tests' recording host double is the SDK's test kit's one.
#ifndef TESTS_RECORDING_HOST_H
#define TESTS_RECORDING_HOST_H

#include "testkit/recording_host.h"

using RecordingHost = vemar_testkit::RecordingHost;

#endif
