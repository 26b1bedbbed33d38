#!/usr/bin/env python3
"""Checks ravoni-ephem from outside against a separate computation of the
same truncated lunar series, written here from the published terms.

Usage: check_series.py PATH_TO_RAVONI_EPHEM

Every longitude and latitude must agree to 1e-7 degrees, every distance to
1e-5 km, and every integer of the whole/minutes/seconds split exactly, for
2000 dates from 1800 to 2200, a few far ones and the two ends of the dates
the tool serves (-3000-01-01 and 6000-01-01); the --split mode is checked
on a set of decimal values the same way.
"""
import math
import random
import subprocess
import sys

PI = 3.141592653589
TURN = 6.283185307178
AU_KM = 149597870.0

# Periodic terms, one per line: D M M' F, then the longitude coefficient
# (1e-6 degree) and the distance coefficient (m).
LONGITUDE_DISTANCE_TERMS = """
0 0 1 0 6288774 -20905335 | 2 0 -1 0 1274027 -3699111 | 2 0 0 0 658314 -2955968
0 0 2 0 213618 -569925 | 0 1 0 0 -185116 48888 | 0 0 0 2 -114332 -3149
2 0 -2 0 58793 246158 | 2 -1 -1 0 57066 -152138 | 2 0 1 0 53322 -170733
2 -1 0 0 45758 -204586 | 0 1 -1 0 -40923 -129620 | 1 0 0 0 -34720 108743
0 1 1 0 -30383 104755 | 2 0 0 -2 15327 10321 | 0 0 1 2 -12528 0
0 0 1 -2 10980 79661 | 4 0 -1 0 10675 -34782 | 0 0 3 0 10034 -23210
4 0 -2 0 8548 -21636 | 2 1 -1 0 -7888 24208 | 2 1 0 0 -6766 30824
1 0 -1 0 -5163 -8379 | 1 1 0 0 4987 -16675 | 2 -1 1 0 4036 -12831
2 0 2 0 3994 -10445 | 4 0 0 0 3861 -11650 | 2 0 -3 0 3665 14403
0 1 -2 0 -2689 -7003 | 2 0 -1 2 -2602 0 | 2 -1 -2 0 2390 10056
1 0 1 0 -2348 6322 | 2 -2 0 0 2236 -9884 | 0 1 2 0 -2120 5751
0 2 0 0 -2069 0 | 2 -2 -1 0 2048 -4950 | 2 0 1 -2 -1773 4130
2 0 0 2 -1595 0 | 4 -1 -1 0 1215 -3958 | 0 0 2 2 -1110 0
3 0 -1 0 -892 3258 | 2 1 1 0 -810 2616 | 4 -1 -2 0 759 -1897
0 2 -1 0 -713 -2117 | 2 2 -1 0 -700 2354 | 2 1 -2 0 691 0
2 -1 0 -2 596 0 | 4 0 1 0 549 -1423 | 0 0 4 0 537 -1117
4 -1 0 0 520 -1571 | 1 0 -2 0 -487 -1739 | 2 1 0 -2 -399 0
0 0 2 -2 -381 -4421 | 1 1 1 0 351 0 | 3 0 -2 0 -340 0
4 0 -3 0 330 0 | 2 -1 2 0 327 0 | 0 2 1 0 -323 1165
1 1 -1 0 299 0 | 2 0 3 0 294 0 | 2 0 -1 -2 0 8752
"""

# Latitude terms: D M M' F, then the coefficient (1e-6 degree).
LATITUDE_TERMS = """
0 0 0 1 5128122 | 0 0 1 1 280602 | 0 0 1 -1 277693 | 2 0 0 -1 173237
2 0 -1 1 55413 | 2 0 -1 -1 46271 | 2 0 0 1 32573 | 0 0 2 1 17198
2 0 1 -1 9266 | 0 0 2 -1 8822 | 2 -1 0 -1 8216 | 2 0 -2 -1 4324
2 0 1 1 4200 | 2 1 0 -1 -3359 | 2 -1 -1 1 2463 | 2 -1 0 1 2211
2 -1 -1 -1 2065 | 0 1 -1 -1 -1870 | 4 0 -1 -1 1828 | 0 1 0 1 -1794
0 0 0 3 -1749 | 0 1 -1 1 -1565 | 1 0 0 1 -1491 | 0 1 1 1 -1475
0 1 1 -1 -1410 | 0 1 0 -1 -1344 | 1 0 0 -1 -1335 | 0 0 3 1 1107
4 0 0 -1 1021 | 4 0 -1 1 833 | 0 0 1 -3 777 | 4 0 -2 1 671
2 0 0 -3 607 | 2 0 2 -1 596 | 2 -1 1 -1 491 | 2 0 -2 1 -451
0 0 3 -1 439 | 2 0 2 1 422 | 2 0 -3 -1 421 | 2 1 -1 1 -366
2 1 0 1 -351 | 4 0 0 1 331 | 2 -1 1 1 315 | 2 -2 0 -1 302
0 0 1 3 -283 | 2 1 1 -1 -229 | 1 1 0 -1 223 | 1 1 0 1 223
0 1 -2 -1 -220 | 2 1 -2 -1 -220 | 1 0 1 1 -185 | 2 -1 -2 -1 181
0 1 2 1 -177 | 4 0 -2 -1 176 | 4 -1 -1 -1 166 | 1 0 1 -1 -164
4 0 1 -1 132 | 1 0 -1 -1 -119 | 4 -1 0 -1 115 | 2 -2 0 1 107
"""

# Fundamental arguments: constant, T, T^2, T^3, T^4 (degrees).
POLYNOMIALS = {
    "Lp": (218.3164591, 481267.88134236, -0.0013268, 1.85583502e-06, -1.53494298e-08),
    "D": (297.8502042, 445267.1115168, -0.00163, 1.83194472e-06, -8.84447e-09),
    "M": (357.5291092, 35999.0502909, -0.0001536, 4.08329931e-08, 0.0),
    "Mp": (134.9634114, 477198.8676313, 0.008997, 1.43474081e-05, -6.79717238e-08),
    "F": (93.2720993, 483202.0175273, -0.0034029, -2.83607487e-07, 1.15833246e-09),
}


def parse_terms(text, width):
    terms = [tuple(int(x) for x in chunk.split()) for chunk in text.replace("\n", "|").split("|") if chunk.strip()]
    assert len(terms) == 60 and all(len(t) == width for t in terms), "term table is malformed"
    return terms


LR = parse_terms(LONGITUDE_DISTANCE_TERMS, 6)
B = parse_terms(LATITUDE_TERMS, 5)


def degrees_in_turn(x):
    """Into [0, 360) by exact floating remainder."""
    r = math.fmod(x, 360.0)
    if r < 0.0:
        r += 360.0
    return r - 360.0 if r >= 360.0 else r


def radians_in_turn(x):
    while x < 0.0:
        x += TURN
    while x >= TURN:
        x -= TURN
    return x


def radians(deg):
    return (deg / 180.0) * PI


def polynomial(c, t):
    return c[0] + c[1] * t + c[2] * (t * t) + c[3] * (t * t * t) + c[4] * (t * t * t * t)


def moon(jd):
    """(longitude deg, latitude deg, distance km) of the truncated series."""
    t = (jd - 2451545.0) / 36525.0
    arg = {name: radians(degrees_in_turn(polynomial(c, t))) for name, c in POLYNOMIALS.items()}
    a1 = radians(degrees_in_turn(119.75 + 131.849 * t))
    a2 = radians(degrees_in_turn(53.09 + 479264.29 * t))
    a3 = radians(degrees_in_turn(313.45 + 481266.484 * t))
    e = (1.0 - 0.002516 * t) - 0.0000074 * t * t
    dd, mm, mp, ff, lp = arg["D"], arg["M"], arg["Mp"], arg["F"], arg["Lp"]

    def angle(d, m, m1, f):
        return d * dd + m * mm + m1 * mp + f * ff

    sl = sr = sb = 0.0
    for (d, m, m1, f, cl, cr), (bd, bm, bm1, bf, cb) in zip(LR, B):
        w = math.pow(e, abs(m))
        x = angle(d, m, m1, f)
        sl += w * cl * math.sin(x)
        sr += w * cr * math.cos(x)
        sb += math.pow(e, abs(bm)) * cb * math.sin(angle(bd, bm, bm1, bf))
    sl += 3958.0 * math.sin(a1) + 1962.0 * math.sin(lp - ff) + 318.0 * math.sin(a2)
    sb += (-2235.0 * math.sin(lp) + 382.0 * math.sin(a3) + 175.0 * math.sin(a1 - ff)
           + 175.0 * math.sin(a1 + ff) + 127.0 * math.sin(lp - mp) - 115.0 * math.sin(lp + mp))
    lam = radians_in_turn(lp + radians(sl / 1000000.0))
    return (lam * 180.0) / PI, sb / 1000000.0, 385000.56 + sr / 1000.0


def split(v):
    """Whole, minutes, rounded seconds; the sign on the first non-zero one."""
    mag = abs(v)
    whole = math.floor(mag)
    frac = mag - whole
    minutes = math.floor(frac * 60.0)
    secs = abs(((frac - minutes / 60.0) * 60.0) * 60.0)
    rounded = math.floor(secs) + (1 if secs - math.floor(secs) >= 0.5 else 0)
    if rounded == 60:
        rounded, minutes = 0, minutes + 1
    if minutes == 60:
        minutes, whole = 0, whole + 1
    parts = [int(whole), int(minutes), int(rounded)]
    if v < 0:
        for i, p in enumerate(parts):
            if p != 0:
                parts[i] = -p
                break
    return parts


def run_tool(tool, args, lines):
    proc = subprocess.run([tool] + args, input="".join(x + "\n" for x in lines), capture_output=True, text=True,
                          timeout=120)
    if proc.returncode != 0 or proc.stderr:
        sys.exit(f"{tool} {' '.join(args)} failed ({proc.returncode}): {proc.stderr}")
    out = proc.stdout.splitlines()
    if len(out) != len(lines):
        sys.exit(f"expected {len(lines)} output lines, got {len(out)}")
    return [row.split("\t") for row in out]


def check_dates(tool):
    rng = random.Random(18002200)
    jds = [rng.uniform(2378496.5, 2524593.5) for _ in range(2000)]
    jds += [625332.5, 1000000.25, 1721423.5, 2451545.0, 2816788.5, 3912514.5]
    texts = ["%.6f" % jd for jd in jds]
    failures = []
    for text, row in zip(texts, run_tool(tool, [], texts)):
        jd = float(text)
        lon, lat, dist_km = moon(jd)
        if len(row) != 11:
            failures.append(f"{text}: {len(row)} fields")
            continue
        if row[0] != text:
            failures.append(f"{text}: jd printed as {row[0]}")
        if abs(float(row[1]) - lon) > 1e-7 or abs(float(row[5]) - lat) > 1e-7:
            failures.append(f"{text}: lon/lat {row[1]} {row[5]}, expected {lon:.12f} {lat:.12f}")
        if abs(float(row[10]) - dist_km) > 1e-5 or abs(float(row[9]) * AU_KM - dist_km) > 1e-5:
            failures.append(f"{text}: distance {row[9]} AU {row[10]} km, expected {dist_km:.6f} km")
        if [int(x) for x in row[2:5]] != split(lon) or [int(x) for x in row[6:9]] != split(lat):
            failures.append(f"{text}: split {row[2:5]} {row[6:9]}, expected {split(lon)} {split(lat)}")
    return failures


def check_split(tool):
    rng = random.Random(1296)
    values = ["0", "12.5", "10.25", "-0.5", "-0.001", "-0.0001", "-45.508333333", "0.0083333333", "-10.99999999",
              "-0.999999999", "359.9999999", "23.99999999", "1.0000001", "-3.2291295", "-0"]
    values += ["%.9f" % rng.uniform(-400.0, 400.0) for _ in range(500)]
    failures = []
    for text, row in zip(values, run_tool(tool, ["--split"], values)):
        v = float(text)
        if abs(float(row[0]) - v) > 1e-12 or [int(x) for x in row[1:4]] != split(v):
            failures.append(f"{text}: {row}, expected {split(v)}")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    failures = check_dates(sys.argv[1]) + check_split(sys.argv[1])
    for f in failures[:20]:
        print(f)
    if failures:
        sys.exit(f"{len(failures)} disagreements")
    print("ravoni-ephem agrees with the separate computation")


if __name__ == "__main__":
    main()
