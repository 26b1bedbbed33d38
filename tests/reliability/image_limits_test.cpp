// Pictures the host must refuse before they reach a texture loader, and
// before they are decoded: a format other than PNG and JPEG (an SVG is
// drawn at whatever size it claims), a side or a pixel count over the
// bounds of image_loader.h. Mesa's glTexImage2D does not fail cleanly for
// huge sides either: a corrupt 70-byte BMP that claims 67108866 x 2 pixels
// crashed the process in the landscape's loader (found by the image fuzz
// target). Each refusal runs in a child process whose peak resident memory
// is read back, so a picture that was decoded after all shows.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_process.h"
#include "host_services.h"

namespace {

// The fuzz target's input: BMP header, 24 bits, width 0x04000002, height 2,
// and a few bytes of pixel data.
const unsigned char k_wide_bmp[] = {
    0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
    0x00, 0x00, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00,
    0xff, 0x00};

std::string png_of_size(const std::string& dir, int width, int height)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(picture, 0x336699ff);
    const std::string path = dir + "/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return path;
}

void put_chunk(std::string* png, const char* type, const std::string& data)
{
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png->push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    *png += body;
    be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A valid grey PNG of side x side black pixels: a few hundred KB of file
// that decodes to side * side * 3 bytes of RGB.
std::string black_square_png(const std::string& dir, int side)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    for (int v : {side, side})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<char>((v >> shift) & 0xFF));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    put_chunk(&png, "IHDR", header);
    z_stream z{};
    deflateInit(&z, 9);
    const std::string row(static_cast<size_t>(side) + 1, '\0');  // filter byte, then the row
    std::string compressed;
    char out[65536];
    for (int y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            compressed.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    put_chunk(&png, "IDAT", compressed);
    put_chunk(&png, "IEND", "");
    const std::string path = dir + "/black-" + std::to_string(side) + ".png";
    EXPECT_TRUE(write_text_file(path, png));
    return path;
}

struct ChildLoad {
    bool loaded = false;
    long peak_rss_mb = 0;
};

// Load_Image in a child process: whether it gave pixels, and the child's
// peak resident memory.
ChildLoad load_in_child(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        HostServices host;
        image_info_t info{-1, -1, -1};
        unsigned char* pixels = host.Load_Image(path.c_str(), &info);
        const bool record_ok = pixels ? info.width > 0 : info.width == -1;
        _exit(!record_ok ? 2 : pixels ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    ChildLoad result;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << path << ": the child failed, status " << status;
        return result;
    }
    result.loaded = WEXITSTATUS(status) == 1;
    result.peak_rss_mb = usage.ru_maxrss / 1024;
    return result;
}

}  // namespace

TEST(ImageLimits, RefusesOtherFormatsAndOversizedPicturesBeforeDecoding)
{
    const std::string dir = fresh_work_dir("image-limits");
    ASSERT_FALSE(dir.empty());
    const std::string bmp = dir + "/wide.bmp";
    ASSERT_TRUE(write_text_file(bmp, std::string(reinterpret_cast<const char*>(k_wide_bmp), sizeof k_wide_bmp)));
    // 130 bytes that would be drawn as 12000 x 12000 pixels (550 MB).
    const std::string svg = dir + "/huge.svg";
    ASSERT_TRUE(write_text_file(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='12000' height='12000'>"
                                     "<rect width='12000' height='12000' fill='red'/></svg>"));
    struct Case {
        std::string path;
        bool loads;
    } cases[] = {
        {png_of_size(dir, 4096, 2048), true},  {png_of_size(dir, 8192, 1024), true},
        {png_of_size(dir, 8193, 1), false},     {png_of_size(dir, 4096, 2049), false},
        {black_square_png(dir, 16384), false},  {svg, false},
        {bmp, false},
    };
    for (const Case& c : cases) {
        const ChildLoad load = load_in_child(c.path);
        EXPECT_EQ(load.loaded, c.loads) << c.path;
        // What is refused is never decoded: the child stays near the test's
        // own size (a decoded 16384 x 16384 picture alone is 768 MB).
        if (!c.loads) {
            EXPECT_LT(load.peak_rss_mb, 120) << c.path;
        }
    }
}
