#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>

namespace competitions {

// The athlete's highest sports grade as the competition editor lists it:
// eight slots from the highest grade down, each an athlete field (the text of
// the order that awarded the grade) with the grade's short name.
class GradeLadder {
public:
    static constexpr int kSlots = 8;
    // Slot 0 (GIRL_MS) to slot 7 (GIRL_3UN).
    static const std::array<const char*, kSlots>& fields();

    GradeLadder() = default;
    explicit GradeLadder(const std::array<QString, kSlots>& names) : m_names(names) {}
    // The names from the grades book read by ascending index: the k-th row
    // read names slot 7 - k, so index 7 names GIRL_MS; rows past the eighth
    // are ignored, an empty short name leaves its slot unnamed.
    static GradeLadder read(const db::Database& database);

    const std::array<QString, kSlots>& names() const { return m_names; }
    // The short name of the first slot, from the top, whose field holds more
    // than blanks; "б/р" when none does or that slot has no name.
    QString highest(const std::array<QString, kSlots>& values) const;

private:
    std::array<QString, kSlots> m_names;
};

} // namespace competitions
