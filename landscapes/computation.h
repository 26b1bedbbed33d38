// The landscape module's computation unit: the two textures.
//
// File index 0 is the ground picture, index 1 the panorama, read through the
// host's Load_Image from <data_dir>data/greenlake<i>.png. Texture names land
// in g_current_landscapes (0: none). Both functions need the host's OpenGL
// context current.
#ifndef LANDSCAPES_COMPUTATION_H
#define LANDSCAPES_COMPUTATION_H

#include <cstdint>

namespace landscapes {

// Element 0: ground texture, element 1: panorama texture; 0 means none.
extern uint32_t g_current_landscapes[2];
// Path of the texture file being loaded; keeps the last path built (empty
// when the last path did not fit).
extern char t_file[256];

// Loads both files into textures; a file that cannot be used leaves its
// element 0. Leaves GL_TEXTURE_2D disabled.
void landscapes_load_texture();
// Deletes the non-zero textures and sets their elements to 0.
void landscapes_free_texture();

}  // namespace landscapes

#endif
