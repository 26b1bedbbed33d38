// Shared part of the image fuzz targets: an input handed to the host's real
// Load_Image and then to a module's texture loader.
//
// Each input is written to a file under the fuzz build directory and read
// with HostServices::Load_Image, whose result is checked against its
// contract (null, or a malloc'd buffer of width x height pixels of 24 or 32
// bits, every byte addressable). The module then loads its textures through
// a recording host that answers Load_Image with that decoding, once as the
// host made it and once claiming an odd depth (8, 16, 48, 0 or 64 bits)
// over a buffer sized to match, which the loader must convert or refuse.
// The GL context (a GLX pbuffer on the run's Xvfb) is created once.
#ifndef FUZZ_IMAGE_HARNESS_H
#define FUZZ_IMAGE_HARNESS_H

#include <cstddef>
#include <cstdint>

#include "recording_host.h"

extern "C" void Init_Class(VemarStarBase** out);
extern "C" void Delete_Class(VemarStarBase** object);

// Creates the GL context and the work folder; exits with a message when
// there is no X display.
void image_harness_init(const char* argv0);

// Writes the input, checks Load_Image on it, and prepares `host` so that
// each of its Load_Image calls answers with a fresh copy of that decoding:
// as decoded for k_as_decoded, else with `claimed_depth` bits per pixel. Returns the data directory to give
// the module (every image path under it is answered with the input).
const char* image_harness_prepare(const uint8_t* data, size_t size, RecordingHost& host, int claimed_depth);

// One input through Load_Image into the texture loader of the module linked
// into the target (its Init_Class and Delete_Class), as decoded and with an
// odd claimed depth; `module` names it in findings. Returns 0.
int image_harness_run(const uint8_t* data, size_t size, const char* module);

constexpr int k_as_decoded = -1;
// The odd depths tried; an input of n bytes tries k_odd_depths[n % 5].
extern const int k_odd_depths[5];

#endif
