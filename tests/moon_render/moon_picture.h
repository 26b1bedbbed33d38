// A data folder whose "data/moon.png" is a picture the test drew, in a
// folder of its own for each test process (ctest runs the tests of one
// program side by side; none may read the file while another writes it).
// Takes the picture and frees it; returns the folder, ending in '/'.
#ifndef TESTS_MOON_RENDER_MOON_PICTURE_H
#define TESTS_MOON_RENDER_MOON_PICTURE_H

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

inline std::string moon_picture_data_dir(const std::string& name, GdkPixbuf* picture)
{
    const std::string dir = std::string(MOON_RENDER_SCRATCH) + "/" + name + "-" + std::to_string(getpid()) + "/";
    g_mkdir_with_parents((dir + "data").c_str(), 0755);
    GError* error = nullptr;
    EXPECT_TRUE(gdk_pixbuf_save(picture, (dir + "data/moon.png").c_str(), "png", &error, NULL));
    if (error)
        g_error_free(error);
    g_object_unref(picture);
    return dir;
}

#endif
