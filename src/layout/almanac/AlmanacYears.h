#pragma once

#include "Almanac.h"

#include <memory>
#include <vector>

namespace pluvane::almanac {

// The almanac days of a whole year, January 1 first. A year costs a few
// milliseconds to work out and a month's make comes back to the same year
// again and again, so the last few years asked for are kept; every thread
// may ask. Throws std::out_of_range outside 1873..2500.
std::shared_ptr<const std::vector<AlmanacDay>> almanacYear(int year);

} // namespace pluvane::almanac
