/*
 * Converts Julian Days between UT and TT by ΔT seconds over 86400, taking ΔT's year from the given
 * instant itself.
 */
#include "Instant.h"

#include "DeltaT.h"

namespace pluvane::almanac {

namespace {

double fractionalYear(double jd)
{
    return 2000.0 + (jd - j2000) / 365.25;
}

} // namespace

double universalFromTerrestrial(double jde)
{
    return jde - deltaTSeconds(fractionalYear(jde)) / 86400.0;
}

double terrestrialFromUniversal(double jd)
{
    return jd + deltaTSeconds(fractionalYear(jd)) / 86400.0;
}

} // namespace pluvane::almanac
