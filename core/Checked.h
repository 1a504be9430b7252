#pragma once

#include "PricingProblem.h"

namespace tarvello {

// A value read or computed, or the problem that kept it from being so (then value is not
// meaningful).
template<typename T> struct Checked
{
    T value{};
    PricingProblem problem = PricingProblem::None;

    bool ok() const { return problem == PricingProblem::None; }
    static Checked refused(PricingProblem problem) { return Checked{T{}, problem}; }
};

} // namespace tarvello
