/*
 * Drives the drawing's store through creation, moving, grouping, selection and undo, and checks
 * that its links, boxes and parameter bytes stay consistent. A seeded random editor makes nested
 * edits, while checkers walk the lists after each one and compare what they find with what the
 * store reports. Snapshots from StoreState then show whether undo, redo and abandoned brackets
 * lead back to exactly the same state. The store is shared, so the fixture starts a new document
 * before each test.
 */
#include <limits>
#include <random>
#include <set>

#include <gmock/gmock.h>

#include "support/drawing.h"
#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
#include "tavcore/params.h"
#include "tavcore/plot_setup.h"
#include "tavcore/selection.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

using test::AllObjects;
using test::StoreState;
using testing::ElementsAre;

class StoreTest : public testing::Test {
protected:
    void SetUp() override { StartDocument(); }

    // The default owner is evaluated at each call, so a square lands on whichever layer is current
    // then.
    static EntityHandle square(double x, EntityHandle owner = CurrentLayer()) {
        return CreateObj(owner, Outline::of(Box{x, 0, x + 1, 1}));
    }
};

/// Checks the links of a list and of all below it, and gives the box that it ought to have.
Box CheckList(EntityHandle list) {
    // Built from the members' own outlines upward, without using a stored box, so that it can
    // expose one that was not updated after a change.
    Box box;
    EntityHandle previous = EntityHandle::None;
    for (const EntityHandle member : MembersOf(list)) {
        EXPECT_EQ(ObjPtr(member)->owner, list);
        EXPECT_EQ(ObjPtr(member)->previous, previous);
        box.add(BoxOf(OwnOutlines(*ObjPtr(member)))).add(CheckList(member));
        previous = member;
    }
    EXPECT_EQ(ObjPtr(list)->last, previous);
    // An empty list must have None as its last member, which the line above checks, but its stored
    // box is not compared.
    if (Valid(previous)) {
        EXPECT_EQ(GetObjBox(list), box);
    }
    return box;
}

void AddListed(EntityHandle list, std::set<EntityHandle>& listed) {
    for (const EntityHandle member : MembersOf(list)) {
        listed.insert(member);
        AddListed(member, listed);
    }
}

/// Every record that exists is in a list: none is left behind by an undone creation.
void CheckEveryRecordIsListed() {
    using enum EntityHandle;
    std::set<EntityHandle> listed;
    for (const EntityHandle list : {Colors, Groups, Guides, DrawLayers, PanelLayers, RegMarks, Images})
        AddListed(list, listed);
    // Handles are tried one by one up to 16384. A record with a higher handle would not be looked
    // at, so a much longer random walk needs a larger bound.
    constexpr std::uint32_t kBeyondAnyWalk = 1 << 14;
    for (auto handle = static_cast<std::uint32_t>(Root) + 1; handle <= kBeyondAnyWalk; ++handle) {
        const auto record = static_cast<EntityHandle>(handle);
        if (ObjExists(record)) {
            EXPECT_TRUE(listed.contains(record)) << handle;
        }
    }
}

void CheckInvariants() {
    CheckList(EntityHandle::DrawLayers);
    for (const EntityHandle entry : SelectionEntries())
        ASSERT_TRUE(ObjExists(entry));
    // A group id of 0 means no group, and any other has to lead to a group that still exists. An
    // id left behind by a dissolved group fails here.
    for (const EntityHandle object : AllObjects())
        EXPECT_EQ(Valid(FindGroupById(ObjPtr(object)->groupId)), ObjPtr(object)->groupId != 0);
}

class RandomEditor {
public:
    explicit RandomEditor(unsigned seed) : random_(seed) {}

    void edit(int depth = 0) {
        const std::vector<EntityHandle> objects = AllObjects();
        const auto anyObject = [&] { return objects[below(objects.size())]; };
        const auto anyLayer = [&] { return DrawLayerOf(GetColorHandle(below(4))); };
        const double x = below(100);

        // With fewer than three objects the edit always creates one, so anyObject never draws from
        // an empty list, where the remainder by zero would be undefined. Draws of 10 and 11 open a
        // bracket; from depth 3 on they cannot come up, which ends the recursion.
        switch (objects.size() < 3 ? 0 : below(depth < 3 ? 12 : 10)) {
        case 0: (void)CreateObj(anyLayer(), Outline::of(Box{x, x, x + 2, x + 1})); break;
        case 1:
            (void)CreateCompoundObj(anyLayer(), {Outline::of(Box{0, x, 9, x + 1}), Outline({x, 0})},
                                    Pattern::Filled);
            break;
        case 2: DeleteObj(anyObject()); break;
        // Targets are picked without regard to sense: an object may be told to move into or after
        // itself, and the invariants must still hold afterwards.
        case 3: MoveObjToList(anyObject(), below(2) ? anyLayer() : anyObject()); break;
        case 4: MoveObjAfter(anyObject(), anyObject()); break;
        case 5: (void)TransformObj(anyObject(), Affine::rotation(x)); break;
        case 6: MoveColorEntry(GetColorHandle(below(4)), below(4)); break;
        case 7:
            SetSelection(std::array{anyObject(), anyObject()});
            Group();
            break;
        case 8: Ungroup(); break;
        case 9: (void)CopySelectionBy({x, 1}); break;
        default: bracket(depth);
        }
        CheckInvariants();
    }

private:
    int below(std::size_t limit) { return static_cast<int>(random_() % limit); }

    void bracket(int depth) {
        const auto before = StoreState();
        const bool keep = below(2);
        {
            EditBracket bracket;
            // The count is drawn once, from 0 to 4, so some brackets stay empty.
            for (int i = below(5); i > 0; --i)
                edit(depth + 1);
            if (keep)
                bracket.commit();
        }
        // The comparison has to wait until the inner scope has ended, because the bracket's
        // destructor is what takes back edits that were not committed.
        if (!keep) {
            EXPECT_TRUE(StoreState() == before);
            CheckEveryRecordIsListed();
        }
    }

    std::mt19937 random_;
};

TEST_F(StoreTest, UndoAndRedoRetraceARandomWalkOfEdits) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        StartDocument();
        RandomEditor editor(seed);
        const auto start = StoreState();
        for (int i = 0; i < 150; ++i)
            editor.edit();
        const auto end = StoreState();

        // Undo returns false once nothing is left to take back. By then the drawing must equal the
        // snapshot taken before the first edit, and redoing everything must reach the last one
        // again.
        while (Undo())
            CheckInvariants();
        EXPECT_TRUE(StoreState() == start);
        CheckEveryRecordIsListed();
        while (Redo())
            CheckInvariants();
        EXPECT_TRUE(StoreState() == end);
    }
}

TEST_F(StoreTest, OnlyACommittedChangeModifiesTheDrawingAndIsRepainted) {
    std::vector<Box> repainted;
    const ChangeListener listener([&](const Change& change) {
        if (change.area)
            repainted.push_back(*change.area);
    });
    // An empty bracket and two refused lines must leave no trace: no modified flag, no undo step
    // and no repaint. 1e300 is a finite number, so lines are also refused for being too far out.
    EditBracket().commit();
    EXPECT_FALSE(Valid(CreateObj(CurrentLayer(), Line{{0, 0}, {NAN, 1}})));
    EXPECT_FALSE(Valid(CreateObj(CurrentLayer(), Line{{0, 0}, {1e300, 1}})));
    EXPECT_FALSE(DocState().modified || CanUndo());

    const EntityHandle object = square(0);
    ASSERT_TRUE(TransformObj(object, Affine::translation({4, 0})));
    EXPECT_TRUE(DocState().modified);
    // The move repaints the place left and the place reached together: 0 to 1 and 4 to 5 become
    // one box from 0 to 5.
    EXPECT_THAT(repainted, ElementsAre(Box{0, 0, 1, 1}, Box{0, 0, 5, 1}));
}

TEST_F(StoreTest, AnOutlineWithANumberThatIsNotFiniteAnywhereIsRefusedWithItsCompound) {
    const double inf = std::numeric_limits<double>::infinity();
    const Outline good = Outline::of(Box{0, 0, 1, 1});
    // The bad numbers sit in different places: a start, a line's end, a control point, an arc's
    // angle, and the result of a transform, where 0 times infinity gives NaN.
    const std::vector<Outline> bad = {
        Outline({NAN, 0}).lineTo({1, 0}).lineTo({1, 1}),
        Outline({0, 0}).lineTo({1, inf}).lineTo({1, 1}),
        Outline({0, 0}).curveTo({0, NAN}, {1, 1}, {1, 0}).close(),
        Outline({0, 0}).curveTo({0, 1}, {-inf, 1}, {1, 0}),
        Outline({0, 0}).lineTo({1, 0}).arcTo(Arc{{1, 1}, 1, NAN, 1}),
        Outline({0, 0}).lineTo({2, 0}).lineTo({NAN, 2}).close(),
        Outline({0, 0}).lineTo({2, 0}).lineTo({2, 2}).lineTo({0, 1e-9}).close().transformed(
            Affine::scaling(inf, 1)),
    };
    EXPECT_TRUE(good.isFinite());
    for (const Outline& outline : bad) {
        EXPECT_FALSE(outline.isFinite());
        // Rebuilding from the nodes or reversing must not lose sight of the bad number.
        EXPECT_FALSE(Outline(outline.nodes()).isFinite());
        EXPECT_FALSE(outline.reversed().isFinite());
        EXPECT_FALSE(Valid(CreateObj(CurrentLayer(), outline)));
        // The bad outline comes last, after two good ones, so a refusal has to leave nothing of
        // those behind either.
        EXPECT_FALSE(Valid(CreateCompoundObj(CurrentLayer(), {good, good, outline}, Pattern::Filled)));
    }
    EXPECT_TRUE(AllObjects().empty());
    EXPECT_FALSE(CanUndo());

    const EntityHandle compound = CreateCompoundObj(CurrentLayer(), {good, good}, Pattern::Filled);
    ASSERT_TRUE(Valid(compound));
    EXPECT_EQ(MembersOf(compound).toVector().size(), 2);
    EXPECT_EQ(ObjPtr(MembersOf(compound).toVector().back())->pattern, Pattern::Filled);
    // The compound and both its members were made in one step, so a single undo removes them all.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(StoreTest, TheSelectionKeepsPickOrderExpandsGroupsAndComesBackWithUndo) {
    const EntityHandle a = square(0), b = square(1), c = square(2);
    SetSelection(std::array{b, a});
    ASSERT_TRUE(Group());
    const EntityHandle group = SelectionEntries().front();
    SetSelection(std::array{c, group, c});
    // The second c is dropped, and the group gives its members as a, b although b was picked
    // first.
    EXPECT_THAT(SelectedObjects(), ElementsAre(c, a, b));

    // One bracket joins the three deletions, so the single Undo below restores the objects, the
    // group and the selection together.
    EditBracket edit;
    for (const EntityHandle object : SelectedObjects())
        DeleteObj(object);
    edit.commit();
    EXPECT_EQ(SelectionCount(), 0);
    EXPECT_TRUE(MembersOf(EntityHandle::Groups).empty());

    Undo();
    EXPECT_THAT(SelectionEntries(), ElementsAre(c, group));
}

TEST_F(StoreTest, HiddenColoursLeaveTheSelectionAndTheDrawingsBox) {
    const EntityHandle red = FindColorByName("Red");
    const EntityHandle kept = square(0);
    SetSelection(std::array{square(5, DrawLayerOf(red)), kept});
    SetLayerStatus(red, LayerStatus::Hidden);
    EXPECT_THAT(SelectionEntries(), ElementsAre(kept));
    // The hidden square spans x from 5 to 6 and would have widened the box.
    EXPECT_EQ(GetDrawingBox(), (Box{0, 0, 1, 1}));
    EXPECT_FALSE(DeleteColor(red));
}

TEST_F(StoreTest, LongColourNamesAreCutAndStayDistinct) {
    const std::string stem = "Premium cast vinyl, high gloss, seven years: ";
    const EntityHandle first = FindOrCreateColor(stem + "A", {1, 2, 3});
    const EntityHandle second = FindOrCreateColor(stem + "B", {4, 5, 6});
    // Both names agree in their first 31 characters, the longest kept, so the second gives up its
    // last one for a digit. Asking for the full name again finds that same entry and makes no
    // third.
    EXPECT_EQ(ColorEntry(first).name, stem.substr(0, 31));
    EXPECT_EQ(ColorEntry(second).name, stem.substr(0, 30) + "1");
    EXPECT_EQ(FindOrCreateColor(stem + "B", {4, 5, 6}), second);
}

TEST_F(StoreTest, ThePageAndSubstrateLieAtTheirFixedPlacesInTheParameterArea) {
    SetPageBox({1, 2, 97, 26});
    SetSubstrateColor({10, 20, 30});
    ByteReader area(ParamArea());
    area.seek(84);
    // The page is stored as left, bottom, width and height, so the box from 1 to 97 and 2 to 26
    // gives 96 and 24. Braces fix the order of the four reads from left to right.
    EXPECT_THAT(
        (std::array{area.read<double>(), area.read<double>(), area.read<double>(), area.read<double>()}),
        ElementsAre(1, 2, 96, 24));
    // Each colour component takes two bytes, the low one first.
    EXPECT_THAT(area.seek(3630).bytes(6), ElementsAre(10, 0, 20, 0, 30, 0));

    // Doubles with all bits set are NaN, so PageBox has to fall back on a usable page when the
    // area holds nonsense.
    ParamArea().fill(0xFF);
    EXPECT_GT(PageBox().height(), 0);
}

TEST_F(StoreTest, TheCutterSetUpLiesAtItsFixedPlaceInTheParameterArea) {
    PanelSetupRecord setup;
    setup.deviceName = "Shop cutter";
    setup.copies = 3;
    setup.media = {1.5, 2, 48, 15};
    setup.mirror = true;
    StoreParams(setup);

    constexpr std::size_t kPanelSetup = 2340;
    ByteReader area(ParamArea());
    const auto name = area.seek(kPanelSetup + 4).bytes(12);
    // The twelfth byte is the zero that ends the eleven letters.
    EXPECT_EQ(std::string(name.begin(), name.end()), std::string("Shop cutter", 12));
    EXPECT_EQ(area.seek(kPanelSetup + 68).read<std::int16_t>(), 3);
    // The four numbers start at an offset that is not a multiple of 8, so the record is packed and
    // these places must not shift to suit alignment.
    EXPECT_THAT((std::array{area.seek(kPanelSetup + 74).read<double>(), area.read<double>(),
                            area.read<double>(), area.read<double>()}),
                ElementsAre(1.5, 2, 48, 15));
    EXPECT_EQ(area.seek(kPanelSetup + 208).read<std::int16_t>(), 1);
}

}  // namespace
}  // namespace tavrix
