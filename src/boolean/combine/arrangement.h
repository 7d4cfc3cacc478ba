// The planar arrangement of closed outlines from which every boolean result is read: each crossing is a
// vertex, each piece of outline between two vertices an edge, and each face knows how often each of two
// operands covers it. Outlines that run counter-clockwise (negative area) cover what they hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "geometry/hits/box_tree.h"
#include "geometry/regions.h"

namespace tavrix {

/// Pieces of outline nearer each other than this, in inches, are taken as one: corners within it become one
/// vertex, a corner within it of another outline splits that outline there, and stretches that then join
/// the same two vertices within it become one edge. It lies far below the 0.001 inch step of a cutter and
/// above the 1.4e-5 inch by which the corners of an inch square move when it turns by 1e-5 rad.
inline constexpr double kCoincidentDistance = 3e-5;

/// A covered face narrower than this on average, in inches (twice its area over the length of its boundary),
/// is a sliver between near copies of one outline, not a piece of its own: separation joins it to the covered
/// face it shares the longest boundary with, which moves no outline and leaves what is covered as it is. It
/// is half the 0.001 inch step of a cutter, so the sliver's two sides fall on the same step or the next and
/// would cut one line twice.
inline constexpr double kSliverWidth = 5e-4;

/// How often each operand covers a place: the sum of its outlines' winding numbers there.
using Cover = std::array<int, 2>;

/// Whether the result holds a face of that cover.
using FillRule = bool (*)(const Cover& cover);

/// The rules of the operations on two operands.
inline bool InFirst(const Cover& cover) {
    return cover[0] > 0;
}
inline bool InEither(const Cover& cover) {
    return cover[0] > 0 || cover[1] > 0;
}
inline bool InBoth(const Cover& cover) {
    return cover[0] > 0 && cover[1] > 0;
}
inline bool InFirstOnly(const Cover& cover) {
    return cover[0] > 0 && cover[1] <= 0;
}
inline bool InSecondOnly(const Cover& cover) {
    return cover[1] > 0 && cover[0] <= 0;
}

/// The widest coincidence distance, in inches: a result may stray this far from the exact one and still be
/// sound.
inline constexpr double kWideCoincidentDistance = 4 * kCoincidentDistance;
/// The coincidence distances, in inches, at which an arrangement is tried in turn where one contradicts
/// itself, as stacks of copies moved by a hair can: each snaps differently, and all lie far below a cutter's
/// step.
inline constexpr std::array kCoincidentDistances{kCoincidentDistance, kWideCoincidentDistance,
                                                 2 * kCoincidentDistance};

class Arrangement {
public:
    explicit Arrangement(double coincidence = kCoincidentDistance) : coincidence_(coincidence) {}

    /// How near pieces of outline are taken as one, in inches.
    double coincidence() const { return coincidence_; }

    /// Every outline of a tree, its holes and islands included, as part of one operand, each by its own
    /// direction: a tree oriented by nesting covers what it fills once.
    void addRegions(const REGLIST& regions, std::size_t operand);
    void addRegion(const RegionNode& top, std::size_t operand);
    /// The pieces that `addRegion` adds for a tree, and room for that many more: a large operand added
    /// tree by tree then takes its arrays once rather than copying them as they double.
    static std::size_t piecesOf(const RegionNode& top);
    void reserve(std::size_t pieces);

    /// One closed outline, which covers what it holds once when it runs counter-clockwise and takes it away
    /// when it runs clockwise; a `weight` of -1 reverses that.
    void addLoop(const PathRecord& path, std::size_t operand, int weight);

    /// Finds the crossings, snaps what nearly coincides and gives every face its cover. `GEO_ABORT` when
    /// the user stops it; `GEO_INCONSISTENT` when the faces contradict each other.
    GeoStatus build();

    /// The closed outlines that separate faces the rule fills from faces it does not, each with what it
    /// fills on its left, nested: outlines at the top, each with its holes as children. Loops that touch
    /// stay apart, and none crosses another.
    GeoResult<REGLIST> regions(FillRule fill) const;

    /// Every piece that the first operand covers, by the loops round it, flat: its outline and those of its
    /// holes, each split where it touches itself. A piece is a bounded face, together with any slivers that
    /// line it (see `kSliverWidth`). A loop round two pieces, as that of one lying in the other, comes once,
    /// so that nothing is cut twice. Filled by the even-odd rule, as one compound, the loops must paint just
    /// the covered faces: `GEO_PIECEINHOLE` where they paint or leave out more than `slack` square inches, as
    /// where a piece lies in the hole of another and shares its loop, which then shows it as a hole.
    GeoResult<REGLIST> coveredFaces(double slack) const;

    /// Where the outline of the first operand crosses that of the second, for an arrangement of one outline
    /// each, in order along the first from some point of it. A touch at a point gives nothing; of a stretch
    /// along which they run together, one that they leave to opposite sides gives its start along the first
    /// where the second joins from the first's left and else its end, and one that they leave to the side
    /// they came from gives both ends.
    std::vector<Point> crossingsAlongFirst() const;

    /// The area of what the rule fills, in square inches, from the faces themselves.
    double filledArea(FillRule fill) const;

    /// The area each operand covers, counted as often as it is covered: what its outlines' own areas add
    /// up to. The two agree unless the faces are wrong.
    std::array<double, 2> coveredArea() const;
    std::array<double, 2> inputArea() const { return inputArea_; }

private:
    struct Piece {
        Element element;
        Cover delta;         ///< The cover on its left less that on its right.
        std::uint32_t loop;  ///< Of the input, or `kNoLoop` for an edge of an earlier round.
        std::uint32_t startVertex;
        std::uint32_t endVertex;
        bool meeting = false;  ///< Cut from an edge where two loops meet (see `Edge::meeting`).
        /// Not the same as a piece of the round before: an input piece, or an edge that was cut, snapped or
        /// merged. Two pieces that are neither met as they are in that round already.
        bool changed = true;
    };
    static constexpr std::uint32_t kNoLoop = ~std::uint32_t{0};
    struct LoopInfo {
        std::size_t operand;
        int delta;  ///< The cover on its left less that on its right.
        std::uint32_t firstPiece;
        std::uint32_t pieceCount;
    };
    struct Split {
        std::uint32_t piece;
        double t;
        std::uint32_t vertex;
    };
    struct Edge {
        Element element;
        std::uint32_t from;  ///< Vertices, after snapping.
        std::uint32_t to;
        Cover delta;          ///< The cover on its left less that on its right.
        bool changed;         ///< Cut, snapped or merged, so that it may meet others where its piece did not.
        std::uint32_t piece;  ///< That it was cut from.
        bool alive = true;
        /// Where outlines of two loops run together the opposite way, as along the side that two touching
        /// shapes share: the cover is the same on both sides, but the edge bounds two pieces, which
        /// separation keeps apart. An edge with the same cover on both sides that no two loops share, as
        /// where a hair spike doubles back, goes.
        bool meeting = false;
        /// The stretch of its piece that it is, by the piece's parameter.
        double t0 = 0;
        double t1 = 1;
    };

    /// Lays the loops out anew, each as `remake(loop, its pieces, weight)` gives its path, which may change
    /// the weight; one of weight 0 goes. The input's areas stay as they were.
    template <class Remake>
    void relayLoops(Remake remake);
    /// Exact copies of a loop, running the same way in one operand, as a stack of pasted copies has them,
    /// become one loop that counts as all of them: each copy would meet every other along its whole length,
    /// so that the work grew with the square of the copies, and their edges would end as one in any case.
    void mergeIdenticalLoops();
    void unifyCurveKinds();
    GeoStatus round();
    /// `work(vertex)` for each vertex, in shares spread over the cores; each call must touch only what is its
    /// vertex's own.
    template <class Work>
    void forEachVertexShare(Work work) const;
    static bool neighbours(const Piece& a, const Piece& b);
    /// Where two neighbours along a loop join: one point, or two for a loop of just these two.
    static std::vector<Point> sharedJoints(const Piece& a, const Piece& b);
    /// Whether two neighbours surely meet at their one joint alone, so that no hit search is needed.
    static bool meetOnlyAtJoint(const Piece& a, const Piece& b);
    /// The same for two edges of an earlier round that share one vertex, however each runs.
    static bool edgesMeetOnlyAtVertex(const Piece& a, const Piece& b);
    bool edgesMeet() const;
    void piecesFromEdges();
    /// Where a piece lies in the input, before any round snapped it.
    const Element& exactOf(std::uint32_t piece) const {
        return exact_.empty() ? pieces_[piece].element : exact_[piece];
    }
    /// The pieces' boxes, each grown by the coincidence distance, so that near pieces are found too.
    BoxTree pieceTree() const;
    /// The same for stretches of the pieces, each numbered by its piece in `pieceOf`.
    BoxTree stretchTree(std::vector<std::uint32_t>& pieceOf) const;
    GeoStatus findCrossings(const BoxTree& tree);
    void clusterVertices();
    GeoStatus splitNearVertices(const BoxTree& pieceTree);
    void makeEdges();
    /// The edges of one piece between its cuts, in any order, after `edges`.
    void cutPiece(std::uint32_t index, std::span<const Split> cuts, std::vector<Split>& along,
                  std::vector<Edge>& edges) const;
    void mergeCoincidentEdges();
    void orderRoundVertices();
    std::uint32_t nextInFace(std::uint32_t half) const;
    void traceFaces();
    GeoStatus placeComponents();
    /// The first half-edge leaving the end of `half`, clockwise from the way back, that `wanted` takes;
    /// `kNoLoop` when none does.
    template <typename Wanted>
    std::uint32_t firstClockwiseOfWayBack(std::uint32_t half, Wanted wanted) const;
    std::uint32_t nextKept(std::uint32_t half, const std::vector<bool>& kept) const;
    std::vector<std::vector<std::uint32_t>> traceBoundary(const std::vector<bool>& kept) const;
    /// For each face, the piece of a separation that it belongs to, numbered by one of its faces.
    std::vector<std::uint32_t> separatedPieces() const;
    PathRecord pathOf(std::span<const std::uint32_t> halfEdges) const;
    bool negligible(const RegionNode& loop) const;
    double evenOddMismatch(const std::vector<bool>& oddUse) const;

    // A half-edge is 2e for edge e as it runs, 2e + 1 against it.
    const Edge& edgeOf(std::uint32_t half) const { return edges_[half / 2]; }
    std::uint32_t origin(std::uint32_t half) const { return half % 2 ? edgeOf(half).to : edgeOf(half).from; }
    std::uint32_t target(std::uint32_t half) const { return half % 2 ? edgeOf(half).from : edgeOf(half).to; }
    int deltaOf(std::uint32_t half, std::size_t operand) const {
        return half % 2 ? -edgeOf(half).delta[operand] : edgeOf(half).delta[operand];
    }
    bool filled(FillRule fill, std::uint32_t half) const { return fill(cover_[face_[half]]); }

    double coincidence_;
    std::vector<Piece> pieces_;
    /// For the pieces of a later round, where each lies in the input; empty in the first round, whose
    /// pieces are the input. Snapping moves an edge by up to the coincidence distance at its ends, and
    /// takes much of its length with it, so that a corner that stands off the input farther than that may
    /// lie within it of the snapped edge: judged from there, each round would draw an outline onto one
    /// running close beside it a few corners farther.
    std::vector<Element> exact_;
    std::vector<LoopInfo> loops_;
    std::vector<Point> points_;  ///< Of the vertices, first the pieces' ends, then the crossings.
    std::uint32_t firstCrossing_ = 0;
    std::vector<std::uint32_t> cluster_;  ///< For each vertex, the vertex that stands for all near it.
    std::vector<std::uint32_t> spot_;     ///< For each vertex, the first vertex at exactly its point.
    std::vector<Split> splits_;
    std::vector<Edge> edges_;
    std::vector<std::uint32_t> aroundStart_;  ///< For each vertex, where its half-edges start in `around_`.
    std::vector<std::uint32_t> around_;       ///< Leaving each vertex, counter-clockwise.
    std::vector<std::uint32_t> place_;        ///< Of each half-edge in `around_`.
    std::vector<std::uint32_t> face_;         ///< The face on each half-edge's left.
    std::vector<double> faceArea_;            ///< Signed, of each face's own cycle.
    std::vector<Cover> cover_;
    /// Each component's outer cycle with the face of the others that holds it; the last face is the
    /// unbounded one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> faceLinks_;
    std::array<double, 2> inputArea_{};
};

}  // namespace tavrix
