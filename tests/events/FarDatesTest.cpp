// Inputs the fuzzer found slow, kept: an EXDATE two thousand years away in
// another zone once had libical work out that zone's clock changes up to it
// for every occurrence, minutes for one file (the test's time-out fails it).

#include "EventsFixtures.h"

#include "events/CalendarZone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace pluvane;
using namespace pluvane::fixtures;

TEST(FarDates, AnExdateFarFromTheMonthExcludesNothingAndCostsNothing)
{
    const std::string file = eventsDataDir + "far-exdate.ics";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string withoutExdate = text.str();
    const auto at = withoutExdate.find("EXDATE;");
    ASSERT_NE(at, std::string::npos);
    withoutExdate.erase(at, withoutExdate.find('\n', at) + 1 - at);
    ScratchFolder folder;
    const std::string plain = folder.write("plain.ics", withoutExdate);

    const auto zone = events::CalendarZone::named("Asia/Tokyo");
    ASSERT_TRUE(zone);
    const events::CalendarZone& tokyo = *zone;
    const auto listedWith = listedMonth({ file }, 2027, 5, tokyo);
    EXPECT_FALSE(listedWith.empty());
    EXPECT_EQ(listedWith, listedMonth({ plain }, 2027, 5, tokyo));
}
