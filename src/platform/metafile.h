// The records of a Windows metafile, with or without the placeable header before it.
#pragma once

#include <optional>

#include "platform/bytes.h"

namespace tavrix {

enum class MetafileFunction : std::uint16_t {
    End = 0x0000,
    CreatePalette = 0x00F7,
    SetPolyFillMode = 0x0106,
    SelectObject = 0x012D,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    PolyPolygon = 0x0538,
    CreateRegion = 0x06FF,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

struct MetafileRecord {
    MetafileFunction function;
    /// Little-endian words. They lie in the bytes that the metafile was read from.
    ByteView parameters;
};

struct Metafile {
    std::uint16_t version = 0;
    /// Without the closing one.
    std::vector<MetafileRecord> records;
};

/// Nothing when the header is wrong or a record reaches beyond the end.
std::optional<Metafile> ReadMetafile(ByteView bytes);

}  // namespace tavrix
