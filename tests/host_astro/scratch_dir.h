// A fresh, empty folder for one test under the test build tree.
#ifndef TESTS_HOST_ASTRO_SCRATCH_DIR_H
#define TESTS_HOST_ASTRO_SCRATCH_DIR_H

#include <string>

#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

inline void remove_tree(const std::string& path)
{
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) && !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) {
        if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
            while (const char* name = g_dir_read_name(dir))
                remove_tree(path + "/" + name);
            g_dir_close(dir);
        }
        g_rmdir(path.c_str());
    } else {
        g_remove(path.c_str());
    }
}

// <build>/tests/host_astro/scratch/<suite>.<test>, emptied on creation.
inline std::string scratch_dir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(HOST_ASTRO_SCRATCH) + "/" + info->test_suite_name() + "." + info->name();
    remove_tree(dir);
    g_mkdir_with_parents(dir.c_str(), 0755);
    return dir;
}

inline std::string read_file(const std::string& path)
{
    gchar* data = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &data, &length, nullptr))
        return std::string();
    std::string text(data, length);
    g_free(data);
    return text;
}

inline void write_file(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr));
}

#endif
