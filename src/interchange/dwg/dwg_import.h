// The state of one DWG import, shared by the reading of its records and of its entity types.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interchange/dwg/dwg_records.h"
#include "tavcore/store.h"

namespace tavrix {

/// The entity types that a head record names. A numbered insert is the one whose pattern is filled.
namespace dwg_type {
enum : int {
    kLine = 2,
    kCircle = 10,
    kArc = 11,
    kEllipse = 12,
    kSpline = 13,
    kBezier = 14,
    kCharacter = 22,
    kFittedText = 24,
    kNamedComponent = 30,
    kNamedComponentEnd = 31,
    kNamedInsert = 32,
    kNumberedComponent = 40,
    kNumberedComponentEnd = 41,
    kNumberedInsert = 42,
};
}  // namespace dwg_type

/// One file unit, in inches.
inline constexpr double kDwgUnit = 0.3333333333;

/// Where the points of an entity go: about `offset`, scaled and then turned.
struct DwgTransform {
    Point offset;
    double sx = 1;
    double sy = 1;
    double angle = 0;

    Point apply(double a, double b) const;
};

/// The colour of a colour number: sixteen of them, and black for the others.
RGBRecord DwgPaletteColor(int number);

enum class DwgEntityResult { Refused, Skipped, Made };

class DwgImport {
public:
    enum class Outcome { Read, Empty, Refused, TooDeep, Stopped };

    explicit DwgImport(std::istream& file) : records_(file) {}

    Outcome run();

private:
    struct Component {
        int kind = 0;
        std::string name;
        std::uint32_t key = 0;
        std::streamoff body = 0;
    };

    void readDefinitions();
    void skipThrough(int endType);
    Outcome readEntities();
    EntityHandle ownerFor(int layer, int color);
    bool flushChain();

    DwgEntityResult entity(const DwgRecord& head, const DwgTransform& transform);
    std::optional<std::vector<Point>> readPoints(std::size_t count, const DwgTransform& transform);
    DwgEntityResult line(const DwgTransform& transform);
    DwgEntityResult circle(const DwgTransform& transform);
    DwgEntityResult arc(const DwgTransform& transform);
    DwgEntityResult ellipse(const DwgTransform& transform);
    DwgEntityResult spline(int count, const DwgTransform& transform);
    DwgEntityResult bezier(const DwgTransform& transform);
    DwgEntityResult character(const DwgRecord& head, const DwgTransform& transform);
    DwgEntityResult fittedText(const DwgRecord& head, const DwgTransform& transform);
    DwgEntityResult insert(bool named, const DwgTransform& transform);
    DwgEntityResult store(EntityData data);

    DwgRecordReader records_;
    std::vector<Component> components_;
    std::map<std::pair<int, int>, EntityHandle> layers_;
    EntityHandle owner_ = EntityHandle::None;
    Pattern pattern_ = Pattern::Hollow;
    std::vector<Point> chain_;
    int alignment_ = 1;
    int depth_ = 0;
    long long insertedRecords_ = 0;
    long long recordBudget_ = 0;
    bool tooDeep_ = false;
};

}  // namespace tavrix
