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
constexpr int lower_gap = 15; // between two tracks into the lower box
constexpr int margin = 10;    // inside the room

// One side of the comb: the lanes, from the outermost in, their ports on
// both boxes and the heights of their tracks.
struct Tooth
{
    std::size_t strand = 0;
    int upper_port = 0;
    int lower_port = 0;
    int lane = 0;
    int upper_track = 0;
    int lower_track = 0;
};

int TrackStep(const std::vector<BundleRouter::Strand> &strands)
{
    int height = 0;
    for (const BundleRouter::Strand &strand : strands)
        height = std::max(height, strand.label.cy);
    return height + label_lift + headroom;
}

// Ports spread over one half of an edge, the outermost first.
int Port(int left, int width, bool right_half, std::size_t rank, std::size_t count)
{
    const int half = width / 2;
    const int step = static_cast<int>((rank + 1) * static_cast<std::size_t>(half) / (count + 1));
    return right_half ? left + width - step : left + step;
}

// Lays out one side with the upper box's bottom at y 0 and its left edge at x 0.
std::vector<Tooth> Side(const std::vector<BundleRouter::Strand> &strands, std::size_t first,
                        std::size_t count, bool right, int upper_width, int lower_left, int lower_width,
                        int room_top, int room_bottom)
{
    std::vector<Tooth> teeth(count);
    const int step = TrackStep(strands);
    for (std::size_t rank = 0; rank < count; ++rank) {
        Tooth &tooth = teeth[rank];
        tooth.strand = first + rank;
        tooth.upper_port = Port(0, upper_width, right, rank, count);
        tooth.lower_port = Port(lower_left, lower_width, right, rank, count);
        tooth.upper_track = room_top + static_cast<int>(rank + 1) * step;
        tooth.lower_track = room_bottom - margin - static_cast<int>(rank) * lower_gap;
    }
    // From the innermost lane out: each clear of its label, its port and
    // the lane inside it.
    const int sign = right ? 1 : -1;
    for (std::size_t k = count; k-- > 0;) {
        Tooth &tooth = teeth[k];
        int lane = tooth.upper_port + sign * (strands[tooth.strand].label.cx + 2 * label_gap);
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
    const std::size_t deepest = std::max(left, right);
    const int height = static_cast<int>(deepest) * (TrackStep(strands) + lower_gap) + 2 * margin;
    const std::vector<Tooth> lefts = Side(strands, 0, left, false, upper_width, 0, upper_width, 0, height);
    const std::vector<Tooth> rights =
        Side(strands, left, right, true, upper_width, 0, upper_width, 0, height);
    int reach = upper_width / 2;
    for (const Tooth &tooth : lefts)
        reach = std::max(reach, upper_width / 2 - tooth.lane);
    for (const Tooth &tooth : rights)
        reach = std::max(reach, tooth.lane - upper_width / 2);
    return {2 * (reach + margin), height};
}

bool BundleRouter::Route(const CBaseRect &upper, const CBaseRect &lower, const CRect &room,
                         std::vector<Strand> &strands)
{
    if (strands.size() < 2 || room.top < upper.Bottom() || room.bottom > lower.Top())
        return false;
    const std::size_t left = (strands.size() + 1) / 2;
    const int lower_left = lower.Left() - upper.Left();
    std::vector<Tooth> teeth =
        Side(strands, 0, left, false, upper.size.cx, lower_left, lower.size.cx, room.top, room.bottom);
    const std::vector<Tooth> rights = Side(strands, left, strands.size() - left, true, upper.size.cx,
                                           lower_left, lower.size.cx, room.top, room.bottom);
    teeth.insert(teeth.end(), rights.begin(), rights.end());
    const int x0 = upper.Left();
    // Dot may set the room aside from the upper box; the comb must stay in it.
    for (const Tooth &tooth : teeth)
        if (x0 + tooth.lane < room.left || x0 + tooth.lane > room.right)
            return false;
    for (const Tooth &tooth : teeth) {
        Strand &strand = strands[tooth.strand];
        const int port = x0 + tooth.upper_port;
        const int lane = x0 + tooth.lane;
        const int into = x0 + tooth.lower_port;
        std::vector<CPoint> points{{port, upper.Bottom()},    {port, tooth.upper_track},
                                   {lane, tooth.upper_track}, {lane, tooth.lower_track},
                                   {into, tooth.lower_track}, {into, lower.Top()}};
        if (strand.line->start_rect == &lower)
            std::reverse(points.begin(), points.end());
        strand.line->points = std::move(points);
        // Just above its track, between its lane and its port.
        const int from = lane < port ? lane + label_gap : lane - label_gap - strand.label.cx;
        const int bottom = tooth.upper_track - label_lift;
        strand.placed = {from, bottom - strand.label.cy, from + strand.label.cx, bottom};
    }
    return true;
}
