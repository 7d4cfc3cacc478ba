// Builds objects in the store from the commands of a drawing script, whichever file they come from.
// The caller holds an `EditBracket`, so that a script which fails half way leaves nothing behind.
#pragma once

#include "interchange/native/text_parse_state.h"
#include "tavcore/store.h"

namespace tavrix {

struct ReadOptions {
    /// Added to every position.
    Point offset;
    /// The drawing joins one that is open: its groups get new numbers, and only its objects and colours are
    /// read.
    bool merge = false;
};

class DrawingParseState {
public:
    explicit DrawingParseState(const ReadOptions& options, ByteOrder fileOrder = kHostOrder);

    /// `Finished` at a `CMD_DRAW_END` that completes the drawing. Commands that mean nothing here are passed
    /// over.
    QnlResult apply(const QNL_CMDINFO& command);

private:
    // Containers that the store takes as one value, at their end. Nothing nests in them.
    struct OpenPath {
        Pattern pattern;
        OutlineBuilder outlines;
        /// The file keeps it open although its ends may meet.
        bool open = false;
    };
    struct OpenText {};
    struct OpenPanel {
        Pattern pattern;
        std::optional<PanelInfoRecord> panel;
    };

    QnlResult DrawingParseDRAW_END();
    QnlResult DrawingParseDEF_COLOR(const payload::ColorDefinition& color, const QNL_EXTBLOCK& extension);
    QnlResult DrawingParseCOLOR(const QNL_NAME& name, bool forPanelsToo);
    QnlResult DrawingParseGROUP_BEGIN(const QNL_NAME& name);
    QnlResult DrawingParseCOMPOUND_BEGIN(SHORT2 kind, const QNL_EXTBLOCK& extension);
    QnlResult DrawingParseCOMPOUND_END();
    QnlResult DrawingParseARC(const payload::Arc& arc);
    QnlResult DrawingParsePANEL(const payload::Panel& panel);
    QnlResult DrawingParseSTRIP(const payload::Strip& strip);
    QnlResult DrawingParseBITMAP_INFO(const QNL_CMDINFO& command);

    QnlResult addShape(const QNL_CMDINFO& command);
    QnlResult addNode(const QNL_CMDINFO& command);
    QnlResult addObject(EntityData data, Pattern pattern = Pattern::Hollow);
    QnlResult beginCompound(CompoundRecord::Subtype subtype);
    QnlResult directTo(EntityHandle list);
    QnlResult enrol(EntityHandle object);
    QnlResult useColor(EntityHandle color, bool forPanelsToo = true);

    EntityHandle owner();
    EntityHandle panelOwner();
    bool inLeaf() const { return leaf_.index() != 0; }
    bool atTopLevel() const { return compounds_.empty() && !inLeaf(); }
    bool isOwn(const QNL_EXTBLOCK& extension) const;
    Point at(Point position) const { return position + options_.offset; }

    ReadOptions options_;
    ByteOrder fileOrder_;
    std::optional<SHORT2> creator_;
    bool drawingOpen_ = false;

    /// Of the last colour defined; a colour that is used without a definition gets it too.
    RGBRecord rgb_;
    EntityHandle topOwner_ = EntityHandle::None;
    EntityHandle topPanelOwner_ = EntityHandle::None;
    Pattern pattern_ = Pattern::Hollow;
    int groupBase_;
    int groupNumber_ = 0;

    std::vector<EntityHandle> compounds_;
    std::variant<std::monostate, OpenPath, OpenText, OpenPanel> leaf_;
    TextParseState text_;
};

/// The leading decimal number of a group's name; 0 when there is none.
int GroupNumberFromName(std::string_view name);

}  // namespace tavrix
