// Loading a picture file into pixels that OpenGL takes as they are.
//
// In: a file path (any format gdk-pixbuf reads). Out: a malloc'd buffer of
// tightly packed rows of 8-bit samples, the bottom row of the picture first
// (OpenGL's order), RGB, or RGBA when the picture has alpha; `info` gets
// width, height and bits per pixel (24 or 32). The caller owns the buffer
// and frees it with free(). Null, `info` untouched and the reason in
// `error`, for a missing, unreadable or corrupt file.
#ifndef HOST_IMAGE_LOADER_H
#define HOST_IMAGE_LOADER_H

#include <string>

#include "vemar_types.h"

unsigned char* load_image_bottom_up(const char* path, image_info_t* info, std::string* error);

#endif
