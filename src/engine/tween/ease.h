#pragma once

namespace holdover {

// clang-format off
enum class Ease {
    Linear, Spring,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};
// clang-format on

// Maps progress in [0, 1] to the share of the way covered; exactly 0 and 1 at the ends.
float eased(Ease ease, float progress);

// In content an ease goes by its name above.
struct FieldText;
void read_field(const FieldText& from, Ease& to);

}  // namespace holdover
