// Turns the store's objects into the commands of a drawing script, whichever file they go to.
// Objects of no extent are left out. Whether all went well is known to the emitter.
#pragma once

#include "script/command_writer.h"
#include "script/names.h"
#include "tavcore/store.h"

namespace tavrix {

class DrawingPrepareState {
public:
    explicit DrawingPrepareState(QnlEmitter& out);

    void DrawingPrepareDEF_COLOR(EntityHandle color);
    void DrawingPrepareDEF_GROUP(EntityHandle group);
    void DrawingPrepareCOLOR(EntityHandle color);
    void DrawingPrepareObject(EntityHandle object);
    /// The link to the image's file, if it has one.
    void DrawingPrepareBITMAP_INFO(const ImageRecord& image);

    enum class Layers { All, Shown };
    /// The whole drawing in the order that a script lists it: colours, groups, layers, the marks and
    /// guides, and the images' links.
    void prepareDrawing(Layers layers);

    /// A layer's colour and its objects, if it has any. Only those of draw layers keep their groups.
    void prepareLayer(EntityHandle layer);
    /// The registration marks, then the guides.
    void prepareMarksAndGuides();
    /// What follows belongs to the group of this number, or with 0 to none.
    void enterGroup(int number);

private:
    void DrawingPrepareChildren(EntityHandle list);
    /// An object that has an extent.
    void prepareObject(EntityHandle object);
    void DrawingPrepareTextRun(const TextRunRecord& run, double letterSpace);

    void prepareRectangle(const RectangleRecord& rectangle);
    void preparePath(const Outline& path);
    void prepareCompound(EntityHandle compound);
    void prepareText(const StringInfoRecord& text);
    void preparePanel(const PanelInfoRecord& panel);

    QnlEmitter& out_;
    int openGroup_ = 0;
    std::map<EntityHandle, QNL_NAME> colorNames_;
    DistinctNames fontNames_;
    DistinctNames styleNames_;
};

}  // namespace tavrix
