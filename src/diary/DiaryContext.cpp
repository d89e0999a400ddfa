/*
 * Turns an athlete's ID into the athlete's key and leaves GirlKey as it was when the lookup finds
 * nothing.
 */
#include "diary/DiaryContext.h"

#include "core/MainState.h"
#include "diary/GirlKeys.h"

namespace diary {

namespace {
std::optional<QString> keyOf(const DiaryContext& ctx, std::optional<qint64> id) {
    // With an empty list, even an ID kept from an earlier fill gives nothing.
    if (!id || !ctx.hasAthletes())
        return std::nullopt;
    const auto key = GirlKeys::of(ctx.database, *id);
    if (key)
        ctx.state.GirlKey = *key;
    return key;
}
} // namespace

std::optional<QString> DiaryContext::selectedKey() const {
    return keyOf(*this, m_links->selectedAthleteId());
}

std::optional<QString> DiaryContext::shownKey() const {
    return keyOf(*this, shownAthleteId);
}

} // namespace diary
