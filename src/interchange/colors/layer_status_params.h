// What the colour bar asks of the command that shows and hides colours.
#pragma once

#include "tavcore/params.h"

namespace tavrix {

struct LayerStatusParams {
    static constexpr CommandId kCommand = CommandId::LayerStatus;

    enum class Mode { Toggle, ShowAll, ShowOnly };
    Mode mode = Mode::Toggle;
    int colorNumber = 0;

    void describe(ParamFields& fields) {
        fields.i16(4, mode);
        fields.u16(6, colorNumber);
    }
};

}  // namespace tavrix
