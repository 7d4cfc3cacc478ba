// What a ruler tells the command that drags a guide out of it.
#pragma once

#include "tavcore/params.h"

namespace tavrix {

struct CreateGuideParams {
    static constexpr CommandId kCommand = CommandId::CreateGuide;
    bool vertical = false;

    void describe(ParamFields& fields) { fields.i16(4, vertical); }
};

}  // namespace tavrix
