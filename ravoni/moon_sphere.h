// The Moon's sphere, drawn in one call from arrays, only its triangles that
// can show.
//
// The mesh is the quadric sphere of the GL utility library with 40 slices
// and 40 stacks about the z axis, outside orientation and smooth normals:
// the same vertices (in the model-view's units, `radius` from the origin),
// unit normals and texture coordinates (s from 1 at longitude 0 down to 0
// a turn later, t from 1 at the +z pole to 0 at the -z one), and each quad
// split along the diagonal the renderer splits it by.
//
// Of a small Moon most of the 3,200 triangles cover no pixel. Before the
// draw, the triangles that GL would cull as back faces, and those that
// contain no pixel centre, are left out: neither could make a fragment, so
// the pixels are those of the whole sphere, at a fraction of the renderer's
// cost. The caller sets the GL state (lighting, texture, blending,
// culling); the client arrays are restored.
#ifndef RAVONI_MOON_SPHERE_H
#define RAVONI_MOON_SPHERE_H

namespace ravoni {

constexpr int k_moon_sphere_facets = 40;

// Draws the sphere of `radius` with texture coordinates when `textured`.
void moon_sphere_draw(double radius, bool textured);

}  // namespace ravoni

#endif
