// A PNG read back for the tests: RGB samples, row 0 at the top, with small
// measures (mean brightness of a region, of a disc, of a half disc).
#ifndef TESTS_APP_PICTURE_H
#define TESTS_APP_PICTURE_H

#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // tightly packed

    // False when the file is missing or not a picture.
    bool load(const std::string& path);
    // Mean of (r + g + b) / 3 over x in [x0, x1), y in [y0, y1), 0..255.
    double mean(int x0, int y0, int x1, int y1) const;
    // Mean brightness inside the disc of radius r at (cx, cy); with a
    // non-zero (dx, dy), only the half whose points p have (p - c)·d > 0.
    double disc_mean(double cx, double cy, double r, double dx = 0.0, double dy = 0.0) const;
    // Mean of one channel (0 r, 1 g, 2 b) over a region.
    double channel_mean(int channel, int x0, int y0, int x1, int y1) const;
};

#endif
