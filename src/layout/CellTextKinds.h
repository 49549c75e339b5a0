#pragma once

#include <cstdint>
#include <initializer_list>

namespace pluvane {

// What a day's cell can show beneath its number, each kind on lines of its
// own, in this order.
enum class CellTextKind {
    Holiday, // the day off's name, with Japan's holidays on
    Sekki,   // the 二十四節気 and 雑節
    Rokuyo,  // 六曜
    Lunar,   // the old lunisolar date, "旧3/15"
    Moon,    // the moon's phase by name
};

inline constexpr CellTextKind allCellTextKinds[]
    = { CellTextKind::Holiday, CellTextKind::Sekki, CellTextKind::Rokuyo, CellTextKind::Lunar, CellTextKind::Moon };

// A set of kinds of cell text; the empty set draws the plain calendar.
class CellTextKinds {
public:
    constexpr CellTextKinds() = default;
    constexpr CellTextKinds(std::initializer_list<CellTextKind> kinds)
    {
        for (CellTextKind kind : kinds)
            insert(kind);
    }

    constexpr bool contains(CellTextKind kind) const { return (m_bits & bitOf(kind)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr void insert(CellTextKind kind) { m_bits = static_cast<std::uint8_t>(m_bits | bitOf(kind)); }
    constexpr void erase(CellTextKind kind) { m_bits = static_cast<std::uint8_t>(m_bits & ~bitOf(kind)); }

    bool operator==(const CellTextKinds&) const = default;

private:
    static constexpr unsigned bitOf(CellTextKind kind) { return 1U << static_cast<unsigned>(kind); }
    std::uint8_t m_bits = 0;
};

} // namespace pluvane
