// The white mask over the five popularity stars of the detail panel.
#pragma once

namespace common {

// In twips from the left edge of the first star; while shown it covers from `left` to the end
// of the fifth star, so the stars left of it show.
struct StarMask {
    bool visible = true;
    int left = 0;
    int width = 1200;
    bool operator==(const StarMask &) const = default;
};
inline constexpr StarMask kNoStars{true, 0, 1200};

} // namespace common
