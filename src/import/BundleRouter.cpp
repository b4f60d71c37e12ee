#include "import/BundleRouter.h"

#include "model/BaseRect.h"
#include "model/Connector.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int label_gap = 8;  // between a label and its lane and its port
constexpr int label_lift = 4; // between a label and its track below
constexpr int headroom = 16;  // between a label and the track above
constexpr int lane_gap = 25;  // between two lanes
constexpr int lower_gap = 15; // between two tracks into the lower box from above
constexpr int margin = 10;    // inside the room

// One tooth of the comb: its port on the upper box, its track and its
// lane, in the upper box's coordinates (its left edge at x 0).
struct Tooth
{
    std::size_t strand = 0;
    int port = 0;
    int lane = 0;
    int track = 0;
};

int TrackStep(const std::vector<BundleRouter::Strand> &strands)
{
    int height = 0;
    for (const BundleRouter::Strand &strand : strands)
        height = std::max(height, strand.label.cy);
    return height + label_lift + headroom;
}

// One side of the comb, the outermost tooth first: ports spread over that
// half of the upper box, the outermost nearest its corner and on the
// highest track; each lane clear of its label, its port and the lane
// inside it.
std::vector<Tooth> Side(const std::vector<BundleRouter::Strand> &strands, std::size_t first,
                        std::size_t count, bool right, int upper_width, int room_top)
{
    std::vector<Tooth> teeth(count);
    const int step = TrackStep(strands);
    const int half = upper_width / 2;
    for (std::size_t rank = 0; rank < count; ++rank) {
        Tooth &tooth = teeth[rank];
        tooth.strand = first + rank;
        const int offset = static_cast<int>((rank + 1) * static_cast<std::size_t>(half) / (count + 1));
        tooth.port = right ? upper_width - offset : offset;
        tooth.track = room_top + static_cast<int>(rank + 1) * step;
    }
    const int sign = right ? 1 : -1;
    for (std::size_t k = count; k-- > 0;) {
        Tooth &tooth = teeth[k];
        int lane = tooth.port + sign * (strands[tooth.strand].label.cx + 2 * label_gap);
        if (k + 1 < count)
            lane = right ? std::max(lane, teeth[k + 1].lane + lane_gap)
                         : std::min(lane, teeth[k + 1].lane - lane_gap);
        tooth.lane = lane;
    }
    return teeth;
}

} // namespace

CSize BundleRouter::Room(int upper_width, const std::vector<Strand> &strands)
{
    const std::size_t left = (strands.size() + 1) / 2;
    const std::size_t right = strands.size() - left;
    const int height =
        static_cast<int>(std::max(left, right)) * (TrackStep(strands) + lower_gap) + 2 * margin;
    int reach = upper_width / 2;
    for (const Tooth &tooth : Side(strands, 0, left, false, upper_width, 0))
        reach = std::max(reach, upper_width / 2 - tooth.lane);
    for (const Tooth &tooth : Side(strands, left, right, true, upper_width, 0))
        reach = std::max(reach, tooth.lane - upper_width / 2);
    return {2 * (reach + margin), height};
}

bool BundleRouter::Route(const CBaseRect &upper, const CBaseRect &lower, const CRect &room, Entry entry,
                         std::vector<Strand> &strands)
{
    if (strands.size() < 2 || room.top < upper.Bottom() || room.bottom > lower.Top())
        return false;
    const std::size_t left = (strands.size() + 1) / 2;
    const int x0 = upper.Left();
    for (bool right : {false, true}) {
        const std::vector<Tooth> teeth =
            right ? Side(strands, left, strands.size() - left, true, upper.size.cx, room.top)
                  : Side(strands, 0, left, false, upper.size.cx, room.top);
        // Dot may set the room aside from the upper box; the comb must stay in it.
        for (const Tooth &tooth : teeth)
            if (x0 + tooth.lane < room.left || x0 + tooth.lane > room.right)
                return false;
        // Into the sides: a lane beside the lower box comes into its side,
        // the outermost lowest, one above it drops onto it. From above: each
        // lane turns onto a track of its own below the room, the outermost
        // nearest the box, to a port on that half of its top.
        const auto beside = [&](const Tooth &tooth) {
            return entry == Entry::sides &&
                   (right ? x0 + tooth.lane > lower.Right() : x0 + tooth.lane < lower.Left());
        };
        const std::size_t sideways =
            static_cast<std::size_t>(std::count_if(teeth.begin(), teeth.end(), beside));
        for (std::size_t rank = 0; rank < teeth.size(); ++rank) {
            const Tooth &tooth = teeth[rank];
            Strand &strand = strands[tooth.strand];
            const int port = x0 + tooth.port;
            const int lane = x0 + tooth.lane;
            std::vector<CPoint> points{{port, upper.Bottom()}, {port, tooth.track}, {lane, tooth.track}};
            if (beside(tooth)) {
                const int y =
                    lower.Top() + static_cast<int>((sideways - rank) *
                                                   static_cast<std::size_t>(lower.size.cy) / (sideways + 1));
                points.push_back({lane, y});
                points.push_back({right ? lower.Right() : lower.Left(), y});
            } else if (entry == Entry::sides) {
                points.push_back({lane, lower.Top()});
            } else {
                const int offset = static_cast<int>((rank + 1) * static_cast<std::size_t>(lower.size.cx / 2) /
                                                    (teeth.size() + 1));
                const int into = right ? lower.Right() - offset : lower.Left() + offset;
                const int track = room.bottom - margin - static_cast<int>(rank) * lower_gap;
                points.push_back({lane, track});
                points.push_back({into, track});
                points.push_back({into, lower.Top()});
            }
            if (strand.line->start_rect == &lower)
                std::reverse(points.begin(), points.end());
            strand.line->points = std::move(points);
            // Just above its track, between its lane and its port.
            const int from = right ? lane - label_gap - strand.label.cx : lane + label_gap;
            const int bottom = tooth.track - label_lift;
            strand.placed = {from, bottom - strand.label.cy, from + strand.label.cx, bottom};
        }
    }
    return true;
}
