// The open drawing as JSON, for checks that are made outside the program.
#pragma once

#include <QJsonObject>

namespace tavrix::test {

/// The page, the modified flag, and the objects of the draw-mode layers with their outlines flattened.
QJsonObject DumpDrawing();

}  // namespace tavrix::test
