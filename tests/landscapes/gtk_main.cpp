// Test main for the GTK and GL tests: GTK is initialised on the test run's
// display, except when the tests are only being listed.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests))
        gtk_init(&argc, &argv);
    return RUN_ALL_TESTS();
}
