// What the read-out shows while a tool waits: a row of labelled values, some of which the user may edit.
// Values are in inches and radians here; the read-out shows them in the current unit and in degrees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tavcore/point.h"

namespace tavrix {

struct ReadoutField {
    enum class Kind {
        Length,
        X,  ///< A place on the page, shown from the ruler origin.
        Y,
        Angle,
        Percent,  ///< A factor: 1 is shown as 100 %.
        Count,
        Flag,  ///< A check box: 0 or 1.
    };

    std::string label;
    double value = 0;
    Kind kind = Kind::Length;
    /// Takes a value that the user has entered, after which the pick ends with `ReadoutEdited`.
    /// Without it the field cannot be edited.
    std::function<void(double)> edit = {};
};

using ReadoutFields = std::vector<ReadoutField>;

/// Gives the fields for the pointer's place on the page. It is asked again at every move.
using ReadoutSource = std::function<ReadoutFields(Point pointer)>;

}  // namespace tavrix
