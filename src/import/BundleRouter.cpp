#include "import/BundleRouter.h"

#include "model/BaseRect.h"
#include "model/Connector.h"

#include <algorithm>

namespace {

// Ports spread along an edge from left to right, in the order of the lanes.
int Port(const CBaseRect &box, std::size_t index, std::size_t count)
{
    return box.Left() + static_cast<int>((index + 1) * static_cast<std::size_t>(box.size.cx) / (count + 1));
}

// Heights of the tracks in a band, the first nearest to near_end.
int Track(int near_end, int far_end, int index, int count)
{
    return near_end + (far_end - near_end) * (index + 1) / (count + 1);
}

} // namespace

bool BundleRouter::Route(const CBaseRect &upper, const CBaseRect &lower, std::vector<Strand> strands)
{
    if (strands.empty())
        return false;
    int rooms_top = strands.front().label.top;
    int rooms_bottom = strands.front().label.bottom;
    for (const Strand &strand : strands) {
        rooms_top = std::min(rooms_top, strand.label.top);
        rooms_bottom = std::max(rooms_bottom, strand.label.bottom);
    }
    if (rooms_top <= upper.Bottom() + 10 || rooms_bottom >= lower.Top() - 10)
        return false;
    std::sort(strands.begin(), strands.end(),
              [](const Strand &a, const Strand &b) { return a.lane < b.lane; });
    const std::size_t count = strands.size();
    std::vector<int> top_ports(count);
    std::vector<int> bottom_ports(count);
    for (std::size_t i = 0; i < count; ++i) {
        top_ports[i] = Port(upper, i, count);
        bottom_ports[i] = Port(lower, i, count);
    }
    // Lanes left of their port turn left, those right of it turn right; on
    // each side the outermost lane takes the track nearest the box, so each
    // line stays outside the ones nearer the middle.
    const auto tracks = [&](const std::vector<int> &ports, int near_end, int far_end) {
        std::vector<int> heights(count);
        std::vector<std::size_t> left;
        std::vector<std::size_t> right;
        for (std::size_t i = 0; i < count; ++i)
            (strands[i].lane < ports[i] ? left : right).push_back(i);
        std::reverse(right.begin(), right.end());
        const int most = static_cast<int>(std::max(left.size(), right.size()));
        for (const std::vector<std::size_t> *side : {&left, &right})
            for (std::size_t k = 0; k < side->size(); ++k)
                heights[(*side)[k]] = Track(near_end, far_end, static_cast<int>(k), most);
        return heights;
    };
    const std::vector<int> upper_tracks = tracks(top_ports, upper.Bottom(), rooms_top);
    const std::vector<int> lower_tracks = tracks(bottom_ports, lower.Top(), rooms_bottom);
    for (std::size_t i = 0; i < count; ++i) {
        const int lane = strands[i].lane;
        std::vector<CPoint> points{{top_ports[i], upper.Bottom()},
                                   {top_ports[i], upper_tracks[i]},
                                   {lane, upper_tracks[i]},
                                   {lane, lower_tracks[i]},
                                   {bottom_ports[i], lower_tracks[i]},
                                   {bottom_ports[i], lower.Top()}};
        // Pieces of no length go.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::vector<CPoint> corners{points.front()};
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            const CPoint a = corners.back();
            const CPoint c = points[k + 1];
            if (!((a.x == points[k].x && points[k].x == c.x) || (a.y == points[k].y && points[k].y == c.y)))
                corners.push_back(points[k]);
        }
        corners.push_back(points.back());
        if (strands[i].line->start_rect == &lower)
            std::reverse(corners.begin(), corners.end());
        strands[i].line->points = std::move(corners);
    }
    return true;
}
