// The commands that a drawing script is made of: a code, its payload, and perhaps an extension block.
// What they mean to a drawing is the business of their readers and writers in interchange/.
#pragma once

#include <functional>

#include "script/payloads.h"

namespace tavrix {

/// Objects, then attributes, then the document and its definitions.
enum QnlCode : std::uint16_t {
    CMD_LINE = 0x1001,
    CMD_ARC = 0x1002,
    CMD_CIRCLE = 0x1003,
    CMD_ELLIPSE = 0x1004,
    CMD_RECTANGLE = 0x1005,
    CMD_POLYLINE = 0x1006,
    CMD_POLYGON = 0x1007,
    CMD_DOT = 0x1008,
    CMD_TEXT = 0x1009,
    CMD_ISYMBOL = 0x100A,
    CMD_GROUP_BEGIN = 0x100B,
    CMD_GROUP_END = 0x100C,
    CMD_COMPOUND_BEGIN = 0x100D,
    CMD_COMPOUND_END = 0x100E,
    CMD_MOVETO = 0x100F,
    CMD_LINETO = 0x1010,
    CMD_CURVETO = 0x1011,
    CMD_STRING_INFO = 0x1012,
    CMD_STRING = 0x1013,
    CMD_SUBDRAW_BEGIN = 0x1014,
    CMD_SUBDRAW_END = 0x1015,
    CMD_SUBDRAW_ORIGIN = 0x1016,
    CMD_REFER_DRAW = 0x1017,
    CMD_RESULT_PATH = 0x1018,
    CMD_OPERATION_BEGIN = 0x1019,
    CMD_OPERATION_END = 0x101A,
    CMD_BITMAP_INFO = 0x101B,
    CMD_ARC_STRING_INFO = 0x101C,
    CMD_PANEL = 0x101D,
    CMD_STRIP = 0x101E,
    CMD_REGISTRATION_BEGIN = 0x101F,
    CMD_REGISTRATION_END = 0x1020,
    CMD_GUIDE_BEGIN = 0x1021,
    CMD_GUIDE_END = 0x1022,
    CMD_BOX = 0x1023,

    CMD_WIDTH = 0x2001,
    CMD_COLOR = 0x2002,
    CMD_TYPE = 0x2003,
    CMD_STYLE = 0x2004,
    CMD_LAYER = 0x2005,
    CMD_PATTERN = 0x2006,
    CMD_TEXT_FONT = 0x2007,
    CMD_TEXT_HEIGHT = 0x2008,
    CMD_TEXT_WIDTH = 0x2009,
    CMD_TEXT_ANGLE = 0x200A,
    CMD_TEXT_SLANT = 0x200B,
    CMD_TEXT_KERNING = 0x200C,
    CMD_TEXT_SPACE = 0x200D,
    CMD_TEXT_JUST = 0x200E,
    CMD_TEXT_MIRROR = 0x200F,
    CMD_TEXT_XRATIO = 0x2010,
    CMD_TEXT_YRATIO = 0x2011,
    CMD_TEXT_STYLE = 0x2012,
    CMD_TEXT_TRACKING = 0x2013,
    CMD_DOT_SHAPE = 0x2014,
    CMD_SYMBOL_ANGLE = 0x2015,
    CMD_SYMBOL_X_SCALE = 0x2016,
    CMD_SYMBOL_Y_SCALE = 0x2017,
    CMD_TEXT_V_DIRECTION = 0x2018,
    CMD_TEXT_H_DIRECTION = 0x2019,
    CMD_TEXT_TYPE = 0x201A,
    CMD_TEXT_INVERT = 0x201B,
    CMD_TEXT_V_OFFSET = 0x201C,
    CMD_TEXT_WORD_SPACING = 0x201D,
    CMD_TEXT_ORIENTATION = 0x201E,
    CMD_TEXT_AUTOLINESPACE = 0x201F,

    CMD_CREATOR = 0x3001,
    CMD_DRAW_BEGIN = 0x3002,
    CMD_DRAW_END = 0x3003,
    CMD_DEF_DRAW_NAME = 0x3004,
    CMD_DEF_COLOR = 0x3005,
    CMD_DEF_TYPE = 0x3006,
    CMD_DEF_LAYER = 0x3007,
    CMD_DEF_SYMBOL_BEGIN = 0x3008,
    CMD_DEF_SYMBOL_END = 0x3009,
    CMD_DEF_OPERATION = 0x300A,
    CMD_DEF_GROUP = 0x300B,
    CMD_DEF_COMMENT = 0x300C,

    CMD_EXT_BEGIN = 0x300D,
    CMD_EXT_END = 0x300E,
    CMD_EXT_FLOAT8 = 0x300F,
    CMD_EXT_LONG4 = 0x3010,
    CMD_EXT_SHORT2 = 0x3011,
    CMD_EXT_CHAR = 0x3012,
    CMD_EXT_STRING = 0x3013,
    CMD_EXT_BUFFER = 0x3014,
};

/// The payload of `CMD_COMPOUND_BEGIN`. The last two are never cut or plotted.
enum CompoundKind : SHORT2 {
    kCompoundPath = 1,
    kCompoundOfPaths = 3,
    kCompoundText = 4,
    kCompoundPanel = 5,
    kCompoundKind7 = 6,
    kCompoundKind8 = 7,
};

/// What this program puts into `CMD_CREATOR`.
constexpr SHORT2 kOwnCreatorId = 1;

/// In the order of the item codes. An empty text or buffer is left out of the file.
using QnlExtItem = std::variant<FLOAT8, LONG4, SHORT2, char, std::string, Bytes>;

struct QNL_EXTBLOCK {
    std::vector<QnlExtItem> items;
    /// As read. A writer puts in the id of its last `CMD_CREATOR`.
    SHORT2 creatorId = kOwnCreatorId;
};

struct QNL_CMDINFO {
    QnlCode code{};
    QnlPayload payload;
    QNL_EXTBLOCK extension;

    template <class Payload>
    const Payload& as() const {
        return std::get<Payload>(payload);
    }
};

enum class QnlResult {
    Done = 1,
    /// From a handler: the drawing is complete.
    Finished = 2,
    Refused = -1,
    BadFormat = -3,
    /// Also a payload that does not belong to its code, or that has more elements than a count can hold.
    IoFailed = -4,
    NameTooLong = -5,
    MissingExtension = -7,
    UnknownCode = -8,
    /// An unknown item, or a block of another creator.
    ForeignExtension = -9,
    OutOfPlace = -10,
    UnknownVersion = -11,
};

/// Takes the commands of a drawing one by one. Anything but `Done` ends the stream.
using QnlHandler = std::function<QnlResult(const QNL_CMDINFO&)>;

/// A payload of the type that `code` takes, or null for a code that is no command.
const QnlPayload* BlankPayloadOf(QnlCode code);

}  // namespace tavrix
