#!/usr/bin/env python3
"""Independent instants for the almanac's tests, from PyEphem (libastro).

Writes one row per instant, 1900..2100: the new moons, first quarters, full
moons and last quarters, and every crossing of the sun's apparent geocentric
longitude through a multiple of 15 degrees:

    body,angle,jd_ut,delta_t,utc

body is "moon" (angle 0, 90, 180, 270 for the four phases) or "sun" (the
longitude in degrees); jd_ut is the Julian Day in UT; delta_t is PyEphem's
own TT - UT in seconds at that instant; utc is the same instant for reading.

    almanac-reference.py OUT.csv                 write the reference
    almanac-reference.py --check BINARY [ARGS]   write it to a temporary file
        and run BINARY ARGS with PLUVANE_ALMANAC_REFERENCE naming it (the
        live comparison); exits 77 when PyEphem is missing.
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import ephem
except ImportError:
    ephem = None

FIRST_YEAR, LAST_YEAR = 1900, 2100
DUBLIN_JD = 2415020.0  # PyEphem counts days from 1899-12-31 12:00 UT


def sun_longitude(date):
    sun = ephem.Sun(date)
    # ra/dec are apparent geocentric, of the true equinox of date.
    ecliptic = ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=date), epoch=date)
    return math.degrees(ecliptic.lon)


def sun_crossing(target, guess):
    date = guess
    for _ in range(20):
        behind = (target - sun_longitude(date) + 180.0) % 360.0 - 180.0
        step = behind / (360.0 / 365.2422)
        date += step
        if abs(step) < 1e-8:
            break
    return date


def rows():
    start = ephem.Date(f"{FIRST_YEAR}/1/1")
    end = ephem.Date(f"{LAST_YEAR + 1}/1/1")
    found = []
    finders = ((0, ephem.next_new_moon), (90, ephem.next_first_quarter_moon),
               (180, ephem.next_full_moon), (270, ephem.next_last_quarter_moon))
    for angle, finder in finders:
        date = finder(start)
        while date < end:
            found.append(("moon", angle, float(date)))
            date = finder(ephem.Date(date + 1.0))
    longitude = sun_longitude(start)
    target = math.ceil(longitude / 15.0) * 15.0
    date = float(start) + (target - longitude) / (360.0 / 365.2422)
    while True:
        date = sun_crossing(target % 360.0, date)
        if date >= end:
            break
        found.append(("sun", int(target % 360.0), date))
        target += 15.0
        date += 15.0 / (360.0 / 365.2422)
    found.sort(key=lambda row: row[2])
    for body, angle, date in found:
        d = ephem.Date(date)
        yield (f"{body},{angle},{date + DUBLIN_JD:.7f},{ephem.delta_t(d):.3f},"
               f"{d.datetime().strftime('%Y-%m-%d %H:%M:%S')}")


def write(path):
    with open(path, "w", encoding="utf-8") as out:
        out.write(f"# PyEphem {ephem.__version__} (libastro): moon phases and 15-degree solar "
                  f"longitudes, {FIRST_YEAR}..{LAST_YEAR}\n")
        out.write("body,angle,jd_ut,delta_t,utc\n")
        for row in rows():
            out.write(row + "\n")


def main(argv):
    if ephem is None:
        print("PyEphem (python3-ephem) is not installed", file=sys.stderr)
        return 77
    if len(argv) >= 3 and argv[1] == "--check":
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "reference.csv")
            write(path)
            env = dict(os.environ, PLUVANE_ALMANAC_REFERENCE=path)
            return subprocess.run(argv[2:], env=env, check=False, timeout=600).returncode
    if len(argv) == 2:
        write(argv[1])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
