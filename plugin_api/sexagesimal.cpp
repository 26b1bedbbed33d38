// sexagesimal_split: decimal angle to signed whole/minutes/seconds.
#include "vemar_angles.h"

#include <cmath>

void sexagesimal_split(Sexagesimal_Angle* angle)
{
    const double v = angle->value;
    // Non-finite or out-of-int-range values have no sexagesimal form that an
    // int32 can hold; show zeros rather than invoke an undefined conversion.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0) {
        angle->whole = angle->minutes = angle->seconds = 0;
        return;
    }
    double w_real = std::fabs(std::trunc(v));
    const double f = std::fabs(v) - w_real;
    int32_t m = static_cast<int32_t>(std::trunc(f * 60.0));
    const double s = std::fabs(((f - m / 60.0) * 60.0) * 60.0);
    int32_t sec = static_cast<int32_t>(std::trunc(s));
    if (s - std::trunc(s) >= 0.5)
        sec += 1;
    if (sec == 60) {
        sec = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        w_real += 1.0;
    }
    int32_t w = static_cast<int32_t>(w_real);
    if (v < 0) {
        if (w != 0)
            w = -w;
        else if (m != 0)
            m = -m;
        else
            sec = -sec;
    }
    angle->whole = w;
    angle->minutes = m;
    angle->seconds = sec;
}
