// Letters drawn as line strokes, for labels in the screen projection
// (y down, units = pixels): no font is needed, so labels work the same on
// any X server. In: the text (the letters N, E, S and W), the
// centre of the label and the letter height, pixels.
#ifndef HOST_SKY_GLYPHS_H
#define HOST_SKY_GLYPHS_H

void draw_stroke_text(const char* text, double centre_x, double centre_y, double height_px);

#endif
