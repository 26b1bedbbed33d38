// Nearest feedback hit to the pointer.
#include "picking.h"

#include <cmath>

bool pick_nearest(const std::vector<FeedbackHit>& hits, const FeedbackTokens& tokens, double x_px,
                  double y_px_from_bottom, double radius_px, VemarStarBase** object, long* index)
{
    const FeedbackHit* best = nullptr;
    double best_distance = radius_px;
    for (const FeedbackHit& hit : hits) {
        const double d = std::hypot(hit.x_px - x_px, hit.y_px_from_bottom - y_px_from_bottom);
        if (hit.token != 0 && d <= best_distance) {
            best = &hit;
            best_distance = d;
        }
    }
    return best && tokens.lookup(best->token, object, index);
}
