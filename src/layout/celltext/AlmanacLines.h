#pragma once

#include "CellTextSource.h"
#include "layout/CellTextKinds.h"

namespace pluvane {

// One kind of the almanac's text (CellTextKind::Sekki, Rokuyo, Lunar or
// Moon) from the kept almanac years:
// - Sekki: the day's 二十四節気 and 雑節 joined by "・", on days that have one;
// - Rokuyo: every day's 六曜;
// - Lunar: every day's lunisolar date, "旧3/15", "旧閏3/15" in a leap month;
// - Moon: 新月, 上弦, 満月 or 下弦 on the day of the phase. Names rather than
//   symbols: every Japanese face has them, and the Windows metafile's
//   Japanese code page, which has no half moons, keeps them.
class AlmanacLines final : public CellTextSource {
public:
    explicit AlmanacLines(CellTextKind kind) : m_kind(kind) {}
    int lineSlots() const override { return 1; }
    std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const override;

private:
    CellTextKind m_kind;
};

} // namespace pluvane
