// Bounds check on texture uploads, for the image fuzz targets.
//
// The texture loaders hand the pixel buffer from Load_Image to glTexImage2D
// and gluBuild2DMipmaps, which read it inside Mesa and GLU: code that
// AddressSanitizer does not see. The fuzz targets link with
// -Wl,--wrap=glTexImage2D,--wrap=gluBuild2DMipmaps, so that the loaders'
// calls come here first: each computes how many bytes GL will read under
// the current unpack state and checks that they are all addressable, then
// forwards to the real function.
#ifndef FUZZ_GL_UPLOAD_GUARD_H
#define FUZZ_GL_UPLOAD_GUARD_H

#include <GL/gl.h>
#include <cstddef>

// Bytes that an upload of a width x height image in `format`/`type` reads
// under the current GL_UNPACK_* state (0 for an empty image).
size_t gl_upload_bytes(GLsizei width, GLsizei height, GLenum format, GLenum type);

// Number of uploads checked so far.
extern long gl_upload_checks;

#endif
