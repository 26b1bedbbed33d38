// Feedback tokens and feedback-buffer parsing for picking.
#include "feedback.h"

#include <GL/gl.h>

#include <cmath>

namespace {
// Values per vertex for a feedback type (RGBA colour: 4 values); 0 unknown.
int vertex_size(unsigned int type)
{
    switch (type) {
    case GL_2D: return 2;
    case GL_3D: return 3;
    case GL_3D_COLOR: return 3 + 4;
    case GL_3D_COLOR_TEXTURE: return 3 + 4 + 4;
    case GL_4D_COLOR_TEXTURE: return 4 + 4 + 4;
    default: return 0;
    }
}

// Vertices that follow a primitive token at buffer[i] (i just past the
// token); -1 for an unknown token. Polygons carry their count first.
int vertices_after(int token, const float* buffer, int count, int* i)
{
    switch (token) {
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN:
        return 1;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
        return 2;
    case GL_POLYGON_TOKEN: {
        if (*i >= count)
            return -1;
        const float n = buffer[(*i)++];
        if (!(n >= 0.0f && n <= float(count)))
            return -1;
        return int(n);
    }
    default:
        return -1;
    }
}

bool token_value(float value, uint32_t* token)
{
    if (!(value >= 0.0f && value < float(FeedbackTokens::limit)) || value != std::floor(value))
        return false;
    *token = uint32_t(value);
    return true;
}
}  // namespace

std::vector<FeedbackHit> parse_feedback(const float* buffer, int count, unsigned int feedback_type)
{
    std::vector<FeedbackHit> hits;
    const int stride = vertex_size(feedback_type);
    if (!buffer || count <= 0 || stride == 0)
        return hits;
    bool pending = false;
    uint32_t token = 0;
    int i = 0;
    while (i < count) {
        const int kind = int(buffer[i++]);
        if (kind == GL_PASS_THROUGH_TOKEN) {
            if (i >= count)
                break;
            pending = token_value(buffer[i++], &token) && token != 0;
            continue;
        }
        const int n = vertices_after(kind, buffer, count, &i);
        if (n < 0 || i + n * stride > count)
            break;
        if (pending && n > 0)
            hits.push_back({token, buffer[i], buffer[i + 1]});
        pending = false;
        i += n * stride;
    }
    return hits;
}

uint32_t FeedbackTokens::token_for(VemarStarBase* object, long index)
{
    if (!object)
        return 0;
    const auto key = std::make_pair(object, index);
    const auto found = tokens_.find(key);
    if (found != tokens_.end())
        return found->second;
    if (pairs_.size() + 1 >= limit)
        return 0;
    pairs_.push_back(key);
    const uint32_t token = uint32_t(pairs_.size());
    tokens_.emplace(key, token);
    return token;
}

bool FeedbackTokens::lookup(uint32_t token, VemarStarBase** object, long* index) const
{
    if (token == 0 || token > pairs_.size())
        return false;
    *object = pairs_[token - 1].first;
    *index = pairs_[token - 1].second;
    return true;
}

void FeedbackTokens::clear()
{
    tokens_.clear();
    pairs_.clear();
}
