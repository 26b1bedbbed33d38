// Small 4x4 matrix arithmetic for the host's cameras, in double precision.
//
// Matrices are column-major like OpenGL's (element [col * 4 + row]), so they
// load straight into glLoadMatrixd / glMultMatrixd, and the same numbers
// serve the projections the host computes without touching GL state.
#ifndef HOST_VIEW_MATRIX_H
#define HOST_VIEW_MATRIX_H

struct Mat4 {
    double m[16];
};

Mat4 mat4_identity();
Mat4 mat4_multiply(const Mat4& a, const Mat4& b);  // a * b
// Same matrices as gluPerspective, glOrtho and gluLookAt build.
Mat4 mat4_perspective(double fov_y_deg, double aspect, double near_z, double far_z);
Mat4 mat4_ortho(double left, double right, double bottom, double top, double near_z, double far_z);
Mat4 mat4_look_at(const double eye[3], const double target[3], const double up[3]);
// out = M * (x, y, z, 1), four components.
void mat4_transform(const Mat4& m, const double xyz[3], double out[4]);

#endif
