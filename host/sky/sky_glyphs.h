// Letters drawn as line strokes, for labels in the screen projection
// (y down, units = pixels): no font is needed, so labels work the same on
// any X server. In: the text (the letters A-Z; small letters are drawn as
// capitals, anything else as a blank), the centre of the label and the
// letter height, pixels. The cardinal points are translated, so every
// letter a language may use for them has a glyph.
#ifndef HOST_SKY_GLYPHS_H
#define HOST_SKY_GLYPHS_H

bool has_stroke_glyph(char c);
void draw_stroke_text(const char* text, double centre_x, double centre_y, double height_px);

#endif
