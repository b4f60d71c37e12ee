#include "import/SchemaLayout.h"

#include "import/BundleRouter.h"
#include "import/ImportReport.h"
#include "import/LabelPlacer.h"
#include "import/OrthogonalRouter.h"
#include "import/PagePacker.h"
#include "import/PageSpots.h"
#include "import/TextExtent.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

constexpr double units_per_point = 254.0 / 72.0; // tenths of a millimetre in a Graphviz point
constexpr int page_margin = 100;                 // 1 cm of paper kept free around each page
constexpr int char_width = 19;                   // an average letter of the default 3.5 mm Arial

// Boxes as wide as their names, within reason: a longer name wraps inside.
int WidthFor(const std::string &text, int least)
{
    const int letters = static_cast<int>(text.size());
    return std::clamp(letters * char_width + 40, least, 760);
}

// An arriving page reference: the name of the box it leads to and room for "page, number".
CSize ArrivingSize(const CBaseRect &to)
{
    return {WidthFor(to.name + " 00, 000", 200), 50};
}

// Whether a way leads from one box to another along the lines as dot sees them.
bool Reaches(const std::unordered_map<int, std::vector<int>> &down, int from, int to)
{
    std::vector<int> stack{from};
    std::unordered_map<int, bool> seen{{from, true}};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        if (at == to)
            return true;
        const auto found = down.find(at);
        if (found == down.end())
            continue;
        for (int next : found->second)
            if (!seen[next]) {
                seen[next] = true;
                stack.push_back(next);
            }
    }
    return false;
}

// A box's node in dot's graph, and its place in a Placement.
std::string NodeName(int node)
{
    std::string name(1, 'n');
    name += std::to_string(node);
    return name;
}

std::string Inches(int units)
{
    return std::to_string(units / 254.0);
}

struct Edge
{
    int from = 0;
    int to = 0;
    CConnector *line = nullptr;
    int Weight() const { return line->kind == 'I' ? 4 : 1; }
};

bool Oneof(const CConnector &line)
{
    return line.kind == 'I' && static_cast<const CInherit &>(line).normal;
}

// A page's boxes as Graphviz placed them, and the lines it routed.
struct Placement
{
    bool fits = false;
    double width = 0; // units
    double height = 0;
    std::map<std::string, CPoint> centres;             // by node name
    std::map<std::string, CSize> sizes;                // by node name
    std::map<std::string, std::vector<CPoint>> routes; // by edge name, page units from the top left
};

class Layouter
{
public:
    Layouter(CVorlinDoc &doc, ImportReport &report) : doc_(doc), report_(report), view_(*doc.view) {}

    bool Run(const StoreProgress &progress, std::string &error);

private:
    void Collect();
    void Group();
    int Find(int node);
    void Unite(int a, int b);
    std::vector<int> SeedOrder();
    std::vector<int> NodesOf(const std::vector<int> &groups) const;
    // Dot for each part of the page that lines join, the parts then packed
    // in rows like tiles: dot alone would set them side by side in one row.
    // Bare: dot places the boxes of the schema only, and the page
    // references and simple types, which belong to one box each, are set
    // in the free room of the page near their box: for a drawing whose
    // leaves, as dot stacks them, would take more than a page.
    Placement LayOut(const std::vector<int> &nodes, bool bare = false);
    Placement LayOutPart(const std::vector<int> &nodes, const std::vector<bool> &here, bool bare);
    bool PlaceLeaves(Placement &placement, const std::vector<int> &nodes, const std::vector<bool> &here,
                     int gap) const;
    // Stacks many children of a box into rows with invisible edges and
    // returns the lines to the rows below the first, which dot is not to
    // see: a line that spans ranks takes room on every rank it passes.
    std::vector<bool> Stack(Agraph_t *graph, std::map<std::string, Agnode_t *> &made,
                            const std::vector<int> &nodes, const std::vector<bool> &here,
                            const std::vector<bool> &upward);
    // Where a page's drawing goes on the sheet: a page of the grid, or for a
    // drawing no page can hold (a SELECT of seventy items) a block of pages.
    struct Block
    {
        int column = 0;
        int row = 0;
        int columns = 1;
        int rows = 1;
    };
    void Apply(const std::vector<int> &nodes, const Placement &placement, const Block &block);
    // A drawing larger than a page is opened up at the page edges of its
    // block, so that every box lies on one page with the page's margin kept.
    void ClearPageEdges(Placement &placement) const;
    std::vector<Block> Arrange(const std::vector<Placement> &placements);
    // Lines inside a block of pages stay on one page: an end that belongs
    // to the line alone moves to the other end's page, and a line between
    // boxes on two pages goes through a page-reference pair, as between
    // any two pages; so does a ONEOF trunk or branch, whose tree is then
    // drawn on its supertype's page.
    void KeepOnPages(std::vector<CConnector *> &to_route,
                     const std::unordered_map<const CConnector *, int> &edge_of,
                     std::vector<CBaseRect *> &placed, const std::vector<CRect> &rooms);
    CComposit &Target(const std::string &key, int edge);
    // The target side of a key, as wide as its list of arriving pages.
    CSize TargetSize(const std::string &key, const std::vector<bool> &here) const;
    // Which target side a line from another page arrives at: an inheritance
    // has its own; the attributes of a box share one for as many pages as
    // its list holds on one line, and further ones beyond.
    std::string TargetKey(int edge, const std::function<bool(int)> &on_target_page) const;
    bool Arrives(int edge, int node, const std::function<bool(int)> &on_target_page) const;
    int ArrivingPerTarget() const;
    void DrawOneofBuses(const std::vector<int> &nodes, OrthogonalRouter &router,
                        const std::vector<CBaseRect *> &boxes);
    // A ONEOF tree whose bus would cross a box is routed around the boxes:
    // the trunk from the supertype, the branches from the trunk's first corner.
    static void RouteOneofTree(CInherit &trunk, OrthogonalRouter &router);
    static std::vector<CPoint> Simplified(std::vector<CPoint> points);
    static std::vector<CPoint> Fallback(const CBaseRect &from, const CBaseRect &to);
    CSize SizeOf(const CBaseRect &box) const;
    // The lines of a bundle, for laying them out as a comb.
    std::vector<BundleRouter::Strand> Strands(int bundle) const;
    // The attribute lines between boxes of the part that dot is to see
    // pointing up: those that would close a cycle with the inheritance
    // lines and the attribute lines before them, which dot might otherwise
    // break at an inheritance, setting a subtype above its supertype.
    std::vector<bool> Upward(const std::vector<int> &nodes, const std::vector<bool> &here) const;

    CVorlinDoc &doc_;
    ImportReport &report_;
    CVorlinView &view_;
    GVC_t *gvc_ = nullptr;
    std::vector<CBaseRect *> nodes_;
    std::unordered_map<const CBaseRect *, int> index_;
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> adjacent_; // edge indexes by node
    // Attribute lines side by side between the same two boxes, by bundle,
    // and the bundle of each edge (-1 for none).
    std::vector<std::vector<int>> bundles_;
    std::vector<int> bundle_of_;
    std::vector<int> parent_; // union-find of the groups that share a page
    std::vector<std::vector<int>> groups_;
    std::vector<int> group_of_;
    std::vector<int> page_of_; // by node, once every page is filled
    std::map<std::string, CComposit *> targets_;
    std::map<int, CComposit *> arriving_; // by edge
    int page_width_ = 0;
    int page_height_ = 0;
};

CSize Layouter::SizeOf(const CBaseRect &box) const
{
    switch (box.kind) {
    case 'a':
    case 'd':
        return {WidthFor(box.name, 200), 100};
    case 'c':
        // The name is centred in the whole box and must end before the bar,
        // which stands at nine tenths of its width.
        return {std::clamp(static_cast<int>(box.name.size()) * char_width * 5 / 4 + 60, 200, 950), 100};
    default:
        return box.size;
    }
}

std::vector<BundleRouter::Strand> Layouter::Strands(int bundle) const
{
    std::vector<BundleRouter::Strand> strands;
    for (int e : bundles_[bundle]) {
        CConnector *line = edges_[e].line;
        strands.push_back({line, EstimatedTextExtent(static_cast<const CNormal *>(line)->LabelText()), {}});
    }
    return strands;
}

void Layouter::Collect()
{
    for (CBaseRect *box : doc_.boxes) {
        box->size = SizeOf(*box);
        index_[box] = static_cast<int>(nodes_.size());
        nodes_.push_back(box);
    }
    adjacent_.resize(nodes_.size());
    for (CConnector *line : doc_.lines) {
        const Edge edge{index_.at(line->start_rect), index_.at(line->end_rect), line};
        adjacent_[edge.from].push_back(static_cast<int>(edges_.size()));
        if (edge.to != edge.from)
            adjacent_[edge.to].push_back(static_cast<int>(edges_.size()));
        edges_.push_back(edge);
    }
    // A bundle whose comb would take much of a page keeps its lines close.
    std::map<std::pair<int, int>, std::vector<int>> between;
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge &edge = edges_[e];
        if (edge.line->kind == 'N' && edge.from != edge.to &&
            !static_cast<const CNormal *>(edge.line)->LabelText().empty())
            between[std::minmax(edge.from, edge.to)].push_back(static_cast<int>(e));
    }
    bundle_of_.assign(edges_.size(), -1);
    for (const auto &[pair, lines] : between) {
        if (lines.size() < 2)
            continue;
        bundles_.push_back(lines);
        const CSize room = BundleRouter::Room(nodes_[edges_[lines.front()].from]->size.cx,
                                              Strands(static_cast<int>(bundles_.size()) - 1));
        if (room.cx > (page_width_ - 2 * page_margin) * 4 / 5 ||
            room.cy > (page_height_ - 2 * page_margin) / 2) {
            bundles_.pop_back();
            continue;
        }
        for (int e : lines)
            bundle_of_[e] = static_cast<int>(bundles_.size()) - 1;
    }
}

std::vector<bool> Layouter::Upward(const std::vector<int> &nodes, const std::vector<bool> &here) const
{
    std::vector<bool> upward(edges_.size(), false);
    std::unordered_map<int, std::vector<int>> down; // the page's lines as dot is to see them
    std::vector<int> attributes;
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            const Edge &edge = edges_[e];
            if (edge.from != n || edge.from == edge.to || !here[edge.to])
                continue;
            if (edge.line->kind == 'I')
                down[edge.from].push_back(edge.to);
            else
                attributes.push_back(e);
        }
    const auto reaches = [&](int from, int to) { return Reaches(down, from, to); };
    // Kept downwards unless the way back exists already; turned up, it
    // closes no cycle, since then no way down existed.
    for (int e : attributes) {
        const Edge &edge = edges_[e];
        upward[e] = reaches(edge.to, edge.from);
        if (upward[e])
            down[edge.to].push_back(edge.from);
        else
            down[edge.from].push_back(edge.to);
    }
    return upward;
}

int Layouter::Find(int node)
{
    while (parent_[node] != node)
        node = parent_[node] = parent_[parent_[node]];
    return node;
}

void Layouter::Unite(int a, int b)
{
    parent_[Find(a)] = Find(b);
}

void Layouter::Group()
{
    parent_.resize(nodes_.size());
    for (std::size_t i = 0; i < parent_.size(); ++i)
        parent_[i] = static_cast<int>(i);
    for (const Edge &edge : edges_) {
        // A simple type box stands beside its only user.
        if (nodes_[edge.to]->kind == 's')
            Unite(edge.to, edge.from);
    }
    std::map<int, int> group_index;
    group_of_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const int root = Find(static_cast<int>(i));
        const auto [it, added] = group_index.try_emplace(root, static_cast<int>(groups_.size()));
        if (added)
            groups_.emplace_back();
        groups_[it->second].push_back(static_cast<int>(i));
        group_of_[i] = it->second;
    }
}

std::vector<int> Layouter::SeedOrder()
{
    // Inheritance trees first, the largest first, each in depth-first order,
    // so that a page starts at a supertype and grows down its tree.
    std::vector<std::vector<int>> subtypes(nodes_.size());
    std::vector<bool> has_supertype(nodes_.size(), false);
    for (const Edge &edge : edges_)
        if (edge.line->kind == 'I' && edge.from != edge.to) {
            subtypes[edge.from].push_back(edge.to);
            has_supertype[edge.to] = true;
        }
    std::vector<int> tree_size(nodes_.size(), 0);
    std::vector<int> roots;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (!has_supertype[i] && !subtypes[i].empty())
            roots.push_back(static_cast<int>(i));
    const auto count = [&](int root) {
        std::vector<int> stack{root};
        std::vector<bool> seen(nodes_.size(), false);
        int total = 0;
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            if (seen[node])
                continue;
            seen[node] = true;
            ++total;
            for (int sub : subtypes[node])
                stack.push_back(sub);
        }
        return total;
    };
    for (int root : roots)
        tree_size[root] = count(root);
    std::stable_sort(roots.begin(), roots.end(), [&](int a, int b) { return tree_size[a] > tree_size[b]; });
    std::vector<int> order;
    std::vector<bool> placed(groups_.size(), false);
    const auto take = [&](int node) {
        const int group = group_of_[node];
        if (!placed[group]) {
            placed[group] = true;
            order.push_back(group);
        }
    };
    std::vector<bool> visited(nodes_.size(), false);
    for (int root : roots) {
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            if (visited[node])
                continue;
            visited[node] = true;
            take(node);
            for (auto it = subtypes[node].rbegin(); it != subtypes[node].rend(); ++it)
                stack.push_back(*it);
        }
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i]->kind != 's')
            take(static_cast<int>(i));
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        take(static_cast<int>(i));
    return order;
}

std::vector<int> Layouter::NodesOf(const std::vector<int> &groups) const
{
    std::vector<int> nodes;
    for (int group : groups)
        nodes.insert(nodes.end(), groups_[group].begin(), groups_[group].end());
    return nodes;
}

Placement Layouter::LayOutPart(const std::vector<int> &nodes, const std::vector<bool> &here, bool bare)
{
    Placement placement;
    Agraph_t *graph = agopen(const_cast<char *>("page"), Agdirected, nullptr);
    agattr(graph, AGRAPH, const_cast<char *>("rankdir"), const_cast<char *>("TB"));
    agattr(graph, AGRAPH, const_cast<char *>("splines"), const_cast<char *>("false"));
    agattr(graph, AGRAPH, const_cast<char *>("nodesep"), const_cast<char *>("0.45"));
    agattr(graph, AGRAPH, const_cast<char *>("ranksep"), const_cast<char *>("0.4"));
    agattr(graph, AGNODE, const_cast<char *>("shape"), const_cast<char *>("box"));
    agattr(graph, AGNODE, const_cast<char *>("fixedsize"), const_cast<char *>("true"));
    agattr(graph, AGNODE, const_cast<char *>("label"), const_cast<char *>(""));
    agattr(graph, AGNODE, const_cast<char *>("width"), const_cast<char *>("1"));
    agattr(graph, AGNODE, const_cast<char *>("height"), const_cast<char *>("0.5"));
    agattr(graph, AGEDGE, const_cast<char *>("weight"), const_cast<char *>("1"));
    agattr(graph, AGEDGE, const_cast<char *>("minlen"), const_cast<char *>("1"));
    agattr(graph, AGEDGE, const_cast<char *>("dir"), const_cast<char *>("none"));
    agattr(graph, AGEDGE, const_cast<char *>("style"), const_cast<char *>("solid"));
    std::map<std::string, Agnode_t *> made;
    const auto node = [&](const std::string &name, CSize size) {
        Agnode_t *&n = made[name];
        if (n == nullptr) {
            n = agnode(graph, const_cast<char *>(name.c_str()), 1);
            agset(n, const_cast<char *>("width"), const_cast<char *>(Inches(size.cx).c_str()));
            agset(n, const_cast<char *>("height"), const_cast<char *>(Inches(size.cy).c_str()));
        }
        return n;
    };
    const std::vector<bool> upward = Upward(nodes, here);
    const auto edge = [&](Agnode_t *from, Agnode_t *to, const std::string &name, int index) {
        const Edge &e = edges_[index];
        if (upward[index])
            std::swap(from, to);
        Agedge_t *made_edge = agedge(graph, from, to, const_cast<char *>(name.c_str()), 1);
        agset(made_edge, const_cast<char *>("weight"),
              const_cast<char *>(std::to_string(e.Weight()).c_str()));
        // A simple type may stand beside its user rather than below it,
        // unless the labels of a bundle must go between them.
        if (nodes_[e.to]->kind == 's' && bundle_of_[index] < 0)
            agset(made_edge, const_cast<char *>("minlen"), const_cast<char *>("0"));
        // On a crowded page an attribute may run level: a chain of them
        // would otherwise make as many rows as it has boxes.
        if (bare && e.line->kind == 'N' && bundle_of_[index] < 0)
            agset(made_edge, const_cast<char *>("minlen"), const_cast<char *>("0"));
        return made_edge;
    };
    const auto leaf = [&](int n) { return bare && nodes_[n]->kind == 's'; };
    for (int n : nodes)
        if (!leaf(n))
            node(NodeName(n), nodes_[n]->size);
    const auto each_line = [&](const std::function<void(int, const Edge &)> &visit) {
        for (int n : nodes)
            for (int e : adjacent_[n]) {
                const Edge &line = edges_[e];
                // A line back to its own box goes round it, not through Graphviz.
                if (line.from == line.to || (line.from != n && here[line.from]))
                    continue;
                if (bare && (!here[line.from] || !here[line.to] || leaf(line.to)))
                    continue;
                visit(e, line);
            }
    };
    each_line([&](int e, const Edge &line) {
        if (here[line.from] && here[line.to]) {
            const int bundle = bundle_of_[e];
            if (bundle >= 0 && bundles_[bundle].front() == e)
                node("b" + std::to_string(bundle),
                     BundleRouter::Room(nodes_[line.from]->size.cx, Strands(bundle)));
        } else if (here[line.from]) {
            node("a" + std::to_string(e), ArrivingSize(*nodes_[line.to]));
        } else {
            const std::string key = TargetKey(e, [&](int n) { return here[n]; });
            node("t" + key, TargetSize(key, here));
        }
    });
    const std::vector<bool> stacked = Stack(graph, made, nodes, here, upward);
    each_line([&](int e, const Edge &line) {
        if (stacked[e])
            return;
        const std::string name = "e" + std::to_string(e);
        if (here[line.from] && here[line.to]) {
            Agnode_t *from = made[NodeName(line.from)];
            Agnode_t *to = made[NodeName(line.to)];
            const int bundle = bundle_of_[e];
            if (bundle < 0) {
                edge(from, to, name, e);
            } else if (bundles_[bundle].front() == e) {
                // Lines side by side between the same two boxes leave
                // their labels no room: a node on the way keeps room
                // for them to fan out as a comb.
                Agnode_t *room = made["b" + std::to_string(bundle)];
                // Heavy, so that dot sets the room straight between the boxes.
                for (Agedge_t *made_edge :
                     {edge(from, room, name, e), edge(room, to, "f" + std::to_string(e), e)})
                    agset(made_edge, const_cast<char *>("weight"), const_cast<char *>("16"));
            }
        } else if (here[line.from]) {
            edge(made[NodeName(line.from)], made["a" + std::to_string(e)], name, e);
        } else {
            const std::string key = TargetKey(e, [&](int n) { return here[n]; });
            edge(made["t" + key], made[NodeName(line.to)], "c" + key, e);
        }
    });
    if (gvLayout(gvc_, graph, "dot") != 0) {
        agclose(graph);
        return placement;
    }
    const boxf bb = GD_bb(graph);
    placement.width = (bb.UR.x - bb.LL.x) * units_per_point;
    placement.height = (bb.UR.y - bb.LL.y) * units_per_point;
    placement.fits = placement.width <= page_width_ - 2 * page_margin &&
                     placement.height <= page_height_ - 2 * page_margin;
    const auto to_units = [&](pointf p) {
        return CPoint{static_cast<int>(std::lround((p.x - bb.LL.x) * units_per_point)),
                      static_cast<int>(std::lround((bb.UR.y - p.y) * units_per_point))};
    };
    for (Agnode_t *n = agfstnode(graph); n; n = agnxtnode(graph, n)) {
        placement.centres[agnameof(n)] = to_units(ND_coord(n));
        placement.sizes[agnameof(n)] = {static_cast<int>(std::lround(ND_width(n) * 254)),
                                        static_cast<int>(std::lround(ND_height(n) * 254))};
    }
    gvFreeLayout(gvc_, graph);
    agclose(graph);
    return placement;
}

std::vector<bool> Layouter::Stack(Agraph_t *graph, std::map<std::string, Agnode_t *> &made,
                                  const std::vector<int> &nodes, const std::vector<bool> &here,
                                  const std::vector<bool> &upward)
{
    // The page's lines as dot is to see them, so that no row of subtypes
    // closes a cycle: dot would break it where it likes, perhaps at an
    // inheritance, and set a subtype above its supertype.
    std::unordered_map<int, std::vector<int>> down;
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            if (line.from == n && line.to != n && here[line.to])
                down[upward[e] ? line.to : line.from].push_back(upward[e] ? line.from : line.to);
        }
    const auto reaches = [&](int from, int to) { return Reaches(down, from, to); };
    std::vector<bool> stacked(edges_.size(), false);
    // Dot puts all the children of a box on the rank below it, side by side:
    // a box with many would make a page as wide as a wall. Invisible edges
    // stack them into rows as wide as the page holds.
    // An invisible edge that holds lower below upper by minlen ranks.
    const auto hold_below = [&](Agnode_t *upper, Agnode_t *lower, char kind, std::size_t i, int minlen) {
        std::string name = agnameof(upper);
        name += kind;
        name += std::to_string(i);
        Agedge_t *e = agedge(graph, upper, lower, const_cast<char *>(name.c_str()), 1);
        agset(e, const_cast<char *>("style"), const_cast<char *>("invis"));
        agset(e, const_cast<char *>("weight"), const_cast<char *>("3"));
        agset(e, const_cast<char *>("minlen"), const_cast<char *>(std::to_string(minlen).c_str()));
    };
    const auto chain = [&](const std::vector<Agnode_t *> &children, int per_row) {
        for (std::size_t i = 0; i + per_row < children.size(); ++i)
            hold_below(children[i], children[i + per_row], 'x', i, 1);
    };
    const int usable = page_width_ - 2 * page_margin;
    constexpr int node_gap = 115; // dot's nodesep
    // How many rows of leaves hang below each box.
    std::map<int, int> leaf_rows;
    std::map<int, std::vector<Agnode_t *>> leaves_of;
    std::map<int, std::vector<int>> leaf_lines;
    std::map<int, int> per_row_of;
    for (int n : nodes) {
        if (made.count(NodeName(n)) == 0)
            continue;
        std::vector<Agnode_t *> &leaves = leaves_of[n];
        int widest = 200;
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            if (line.from != n || line.to == n)
                continue;
            std::string name;
            int width = 0;
            if (!here[line.to]) {
                name = "a" + std::to_string(e);
                width = ArrivingSize(*nodes_[line.to]).cx;
            } else if (nodes_[line.to]->kind == 's' && bundle_of_[e] < 0) {
                name = NodeName(line.to);
                width = nodes_[line.to]->size.cx;
            }
            const auto found = made.find(name);
            if (found == made.end())
                continue;
            leaves.push_back(found->second);
            leaf_lines[n].push_back(e);
            widest = std::max(widest, width);
        }
        // Up to eight rows of leaves below a box; wider than that only when
        // there are many, and never wider than the page.
        const int count = static_cast<int>(leaves.size());
        const int per_row = std::clamp((count + 7) / 8, 1, std::max(1, usable / (widest + node_gap)));
        per_row_of[n] = per_row;
        leaf_rows[n] = (count + per_row - 1) / per_row;
        for (std::size_t k = per_row; k < leaf_lines[n].size(); ++k)
            stacked[leaf_lines[n][k]] = true;
    }
    for (int n : nodes) {
        if (made.count(NodeName(n)) == 0)
            continue;
        std::vector<Agnode_t *> subtypes;
        std::vector<int> subtype_lines;
        std::vector<int> subtype_nodes;
        std::vector<int> below;
        int widest = 200;
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            if (line.from != n || line.to == n || !here[line.to] || nodes_[line.to]->kind == 's' ||
                line.line->kind != 'I')
                continue;
            subtypes.push_back(made[NodeName(line.to)]);
            subtype_lines.push_back(e);
            subtype_nodes.push_back(line.to);
            below.push_back(leaf_rows[line.to]);
            widest = std::max(widest, nodes_[line.to]->size.cx);
        }
        chain(leaves_of[n], per_row_of[n]);
        // A lower row of subtypes stands below the leaves of the row above.
        const int per_row = std::max(1, usable / (widest + 130));
        for (std::size_t i = 0; i + per_row < subtypes.size(); ++i) {
            const int upper = subtype_nodes[i];
            const int lower = subtype_nodes[i + per_row];
            if (reaches(lower, upper))
                continue; // the subtype keeps the line from its supertype instead
            hold_below(subtypes[i], subtypes[i + per_row], 'y', i, 1 + below[i]);
            down[upper].push_back(lower);
            stacked[subtype_lines[i + per_row]] = true;
        }
        // The target sides of one box, each about a page wide, one above the other.
        std::vector<Agnode_t *> targets;
        for (int chunk = 0;; ++chunk) {
            const auto found = made.find("tv" + std::to_string(n) + "." + std::to_string(chunk));
            if (found == made.end())
                break;
            targets.push_back(found->second);
        }
        chain(targets, 1);
    }
    return stacked;
}

std::string Layouter::TargetKey(int edge, const std::function<bool(int)> &on_target_page) const
{
    const Edge &line = edges_[edge];
    if (line.line->kind == 'I')
        return "i" + std::to_string(edge);
    int rank = 0;
    for (int e : adjacent_[line.to]) {
        if (e == edge)
            break;
        rank += Arrives(e, line.to, on_target_page);
    }
    return "v" + std::to_string(line.to) + "." + std::to_string(rank / ArrivingPerTarget());
}

bool Layouter::Arrives(int edge, int node, const std::function<bool(int)> &on_target_page) const
{
    const Edge &line = edges_[edge];
    return line.line->kind == 'N' && line.to == node && !on_target_page(line.from);
}

int Layouter::ArrivingPerTarget() const
{
    // As many pages as the list holds on one line across the page.
    const int usable = page_width_ - 2 * page_margin - 100;
    const int fixed = EstimatedTextExtent("000, 000(  )").cx + 40;
    return std::max(4, (usable - fixed) / EstimatedTextExtent("000,").cx);
}

CSize Layouter::TargetSize(const std::string &key, const std::vector<bool> &here) const
{
    // "page, number( pages of the arriving sides )"
    int arriving = 1;
    if (key[0] == 'v') {
        const std::size_t dot = key.find('.');
        const int node = std::stoi(key.substr(1, dot - 1));
        const int chunk = std::stoi(key.substr(dot + 1));
        int all = 0;
        for (int e : adjacent_[node])
            all += Arrives(e, node, [&](int n) { return here[n]; });
        arriving = std::clamp(all - chunk * ArrivingPerTarget(), 1, ArrivingPerTarget());
    }
    std::string list = "000";
    for (int i = 1; i < arriving; ++i)
        list += ",000";
    return {std::max(200, EstimatedTextExtent("000, 000( " + list + " )").cx + 40), 50};
}

Placement Layouter::LayOut(const std::vector<int> &nodes, bool bare)
{
    std::vector<bool> here(nodes_.size(), false);
    for (int node : nodes)
        here[node] = true;
    std::map<int, int> part_of;
    for (int node : nodes)
        part_of[node] = node;
    const std::function<int(int)> root = [&](int node) {
        return part_of[node] == node ? node : part_of[node] = root(part_of[node]);
    };
    for (int node : nodes)
        for (int e : adjacent_[node])
            if (here[edges_[e].from] && here[edges_[e].to])
                part_of[root(edges_[e].from)] = root(edges_[e].to);
    std::map<int, std::vector<int>> parts;
    for (int node : nodes)
        parts[root(node)].push_back(node);
    std::vector<Placement> placed;
    for (const auto &[first, members] : parts) {
        placed.push_back(LayOutPart(members, here, bare));
        if (placed.back().centres.empty())
            return {};
    }
    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return placed[a].height > placed[b].height; });
    const double usable = page_width_ - 2 * page_margin;
    constexpr double gap = 150;
    Placement packed;
    double x = 0, y = 0, row_height = 0;
    for (std::size_t i : order) {
        const Placement &part = placed[i];
        if (x > 0 && x + part.width > usable) {
            x = 0;
            y += row_height + gap;
            row_height = 0;
        }
        for (const auto &[name, centre] : part.centres)
            packed.centres[name] = {centre.x + static_cast<int>(x), centre.y + static_cast<int>(y)};
        packed.sizes.insert(part.sizes.begin(), part.sizes.end());
        packed.width = std::max(packed.width, x + part.width);
        packed.height = std::max(packed.height, y + part.height);
        row_height = std::max(row_height, part.height);
        x += part.width + gap;
    }
    packed.fits = packed.width <= usable && packed.height <= page_height_ - 2 * page_margin;
    if (!bare || !packed.fits)
        return packed;
    // Room for two lines between the leaves; where the page has not that
    // much, for one, unless labels need the room beside their lines.
    bool labelled = false;
    for (int n : nodes)
        for (int e : adjacent_[n])
            labelled = labelled || (edges_[e].line->kind == 'N' &&
                                    !static_cast<const CNormal *>(edges_[e].line)->LabelText().empty());
    for (int gap : {75, 50}) {
        if (gap < 75 && labelled)
            break;
        Placement leaves = packed;
        if (PlaceLeaves(leaves, nodes, here, gap))
            return leaves;
    }
    packed.fits = false;
    return packed;
}

bool Layouter::PlaceLeaves(Placement &placement, const std::vector<int> &nodes, const std::vector<bool> &here,
                           int gap) const
{
    const int usable_width = page_width_ - 2 * page_margin;
    const int usable_height = page_height_ - 2 * page_margin;
    // The boxes keep dot's order, centred across the page; the leaves take the room around them.
    const int shift = static_cast<int>((usable_width - placement.width) / 2);
    for (auto &[name, centre] : placement.centres)
        centre.x += shift;
    placement.width = usable_width;
    placement.height = usable_height;
    PageSpots spots({0, 0, usable_width, usable_height}, gap);
    const auto rect = [](CPoint centre, CSize size) {
        return CRect{centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x - size.cx / 2 + size.cx,
                     centre.y - size.cy / 2 + size.cy};
    };
    for (const auto &[name, centre] : placement.centres)
        spots.Take(rect(centre, placement.sizes.at(name)));
    // The way from a supertype down to its subtypes is kept for the ONEOF bus and the drops.
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            const auto from = placement.centres.find(NodeName(line.from));
            const auto to = placement.centres.find(NodeName(line.to));
            if (line.from != n || line.line->kind != 'I' || from == placement.centres.end() ||
                to == placement.centres.end())
                continue;
            const CSize from_size = placement.sizes.at(from->first);
            const CSize to_size = placement.sizes.at(to->first);
            spots.Take({std::min(from->second.x - from_size.cx / 2, to->second.x - to_size.cx / 2) - 50,
                        from->second.y + from_size.cy / 2,
                        std::max(from->second.x + from_size.cx / 2, to->second.x + to_size.cx / 2) + 50,
                        to->second.y - to_size.cy / 2});
        }
    const auto put = [&](const std::string &name, CSize size, int anchor, bool below = false) {
        if (placement.centres.count(name) != 0)
            return true; // a target side shared by several lines
        const std::string anchor_name = NodeName(anchor);
        const std::optional<CPoint> at =
            spots.Near(rect(placement.centres.at(anchor_name), placement.sizes.at(anchor_name)), size, below);
        if (!at)
            return false;
        placement.centres[name] = {at->x + size.cx / 2, at->y + size.cy / 2};
        placement.sizes[name] = size;
        spots.Take({at->x, at->y, at->x + size.cx, at->y + size.cy});
        return true;
    };
    // A ONEOF trunk's arriving side first, with the way down to it kept for the bus.
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            if (line.from != n || here[line.to] || !Oneof(*line.line))
                continue;
            const std::string name = "a" + std::to_string(e);
            if (!put(name, ArrivingSize(*nodes_[line.to]), n, true))
                return false;
            const CRect from = rect(placement.centres.at(NodeName(n)), nodes_[n]->size);
            const CRect to = rect(placement.centres.at(name), placement.sizes.at(name));
            spots.Take({std::min(from.left, to.left) - 50, from.bottom, std::max(from.right, to.right) + 50,
                        to.top});
        }
    for (int n : nodes) {
        if (nodes_[n]->kind == 's')
            continue;
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            if (line.from == line.to)
                continue;
            bool done = true;
            if (line.from == n && !here[line.to] && !Oneof(*line.line))
                done = put("a" + std::to_string(e), ArrivingSize(*nodes_[line.to]), n);
            else if (line.from == n && nodes_[line.to]->kind == 's')
                done = put(NodeName(line.to), nodes_[line.to]->size, n);
            else if (line.to == n && !here[line.from]) {
                const std::string key = TargetKey(e, [&](int other) { return here[other]; });
                done = put("t" + key, TargetSize(key, here), n);
            }
            if (!done)
                return false;
        }
    }
    return true;
}

CComposit &Layouter::Target(const std::string &key, int edge)
{
    CComposit *&target = targets_[key];
    if (target != nullptr)
        return *target;
    const Edge &e = edges_[edge];
    target = new CComposit(&view_, 1);
    target->size = TargetSize(key, std::vector<bool>(nodes_.size(), false));
    doc_.boxes.Add(target);
    doc_.ref_targets.Add(target);
    // The continued line leaves the target for the real end box; the
    // subtype's supertype position travels with an inheritance.
    CBaseRect *end = nodes_[e.to];
    CConnector *continued = nullptr;
    if (e.line->kind == 'I') {
        auto *inherit = new CInherit(&view_, false);
        inherit->my_pos = e.line->my_pos;
        continued = inherit;
    } else {
        auto *normal = new CNormal(&view_, false);
        normal->name.clear();
        normal->is_name_on = false;
        normal->id = doc_.max_eid++;
        continued = normal;
    }
    continued->start_rect = target;
    continued->end_rect = end;
    continued->points = {target->point, end->point};
    target->attached_lines.Add(continued);
    end->attached_lines.Add(continued);
    doc_.lines.Add(continued);
    ++report_.page_references;
    return *target;
}

std::vector<CPoint> Layouter::Simplified(std::vector<CPoint> points)
{
    std::vector<CPoint> kept;
    for (CPoint p : points)
        if (kept.empty() || kept.back().x != p.x || kept.back().y != p.y)
            kept.push_back(p);
    // Graphviz's orthogonal routes come as straight cubic pieces: keep the corners.
    std::vector<CPoint> corners;
    for (CPoint p : kept) {
        while (corners.size() >= 2) {
            const CPoint a = corners[corners.size() - 2];
            const CPoint b = corners.back();
            const bool straight = (a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y);
            if (!straight)
                break;
            corners.pop_back();
        }
        corners.push_back(p);
    }
    // Rounding may leave a piece slightly out of line: put a corner there.
    std::vector<CPoint> square;
    for (CPoint p : corners) {
        if (!square.empty() && square.back().x != p.x && square.back().y != p.y) {
            const CPoint last = square.back();
            if (std::abs(last.x - p.x) <= 3)
                p.x = last.x;
            else if (std::abs(last.y - p.y) <= 3)
                p.y = last.y;
            else
                square.push_back({p.x, last.y});
        }
        if (square.empty() || square.back().x != p.x || square.back().y != p.y)
            square.push_back(p);
    }
    return square;
}

std::vector<CPoint> Layouter::Fallback(const CBaseRect &from, const CBaseRect &to)
{
    if (&from == &to) {
        // Round the box's right side and back into its bottom.
        const int x = from.Right() + 80;
        const int y = from.Bottom() + 60;
        const int mid = from.Left() + from.size.cx / 2;
        return {
            {from.Right(), from.Top() + 30}, {x, from.Top() + 30}, {x, y}, {mid, y}, {mid, from.Bottom()}};
    }
    const int fx = from.Left() + from.size.cx / 2;
    const int tx = to.Left() + to.size.cx / 2;
    if (to.Top() >= from.Bottom()) {
        const int y = (from.Bottom() + to.Top()) / 2;
        return Simplified({{fx, from.Bottom()}, {fx, y}, {tx, y}, {tx, to.Top()}});
    }
    if (to.Bottom() <= from.Top()) {
        const int y = (from.Top() + to.Bottom()) / 2;
        return Simplified({{fx, from.Top()}, {fx, y}, {tx, y}, {tx, to.Bottom()}});
    }
    const int fy = from.Top() + from.size.cy / 2;
    const int ty = to.Top() + to.size.cy / 2;
    const bool right = to.Left() >= from.Right();
    const int x = right ? (from.Right() + to.Left()) / 2 : (from.Left() + to.Right()) / 2;
    return Simplified(
        {{right ? from.Right() : from.Left(), fy}, {x, fy}, {x, ty}, {right ? to.Left() : to.Right(), ty}});
}

bool CrossesABox(const std::vector<CPoint> &points, const std::vector<CBaseRect *> &boxes)
{
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const CPoint p = points[k];
        const CPoint q = points[k + 1];
        for (const CBaseRect *box : boxes)
            if (std::min(p.x, q.x) < box->Right() - 1 && std::max(p.x, q.x) > box->Left() + 1 &&
                std::min(p.y, q.y) < box->Bottom() - 1 && std::max(p.y, q.y) > box->Top() + 1)
                return true;
    }
    return false;
}

CRect RectOf(const CBaseRect &box)
{
    return {box.Left(), box.Top(), box.Right(), box.Bottom()};
}

void Layouter::KeepOnPages(std::vector<CConnector *> &to_route,
                           const std::unordered_map<const CConnector *, int> &edge_of,
                           std::vector<CBaseRect *> &placed, const std::vector<CRect> &rooms)
{
    const auto page_of = [&](const CRect &area) {
        return std::pair(area.left / page_width_, area.top / page_height_);
    };
    std::map<std::pair<int, int>, PageSpots> spots;
    const auto spots_on = [&](const CBaseRect &box) -> PageSpots & {
        const std::pair<int, int> page = page_of(RectOf(box));
        auto found = spots.find(page);
        if (found == spots.end()) {
            // Clear of other boxes by a gap two lines can pass through.
            found = spots
                        .emplace(page, PageSpots({page.first * page_width_ + page_margin,
                                                  page.second * page_height_ + page_margin,
                                                  (page.first + 1) * page_width_ - page_margin,
                                                  (page.second + 1) * page_height_ - page_margin},
                                                 75))
                        .first;
            for (const CBaseRect *other : placed)
                if (page_of(RectOf(*other)) == page)
                    found->second.Take(RectOf(*other));
            for (const CRect &room : rooms)
                if (page_of(room) == page)
                    found->second.Take(room);
        }
        return found->second;
    };
    const std::size_t count = to_route.size();
    for (std::size_t i = 0; i < count; ++i) {
        CConnector *line = to_route[i];
        CBaseRect &start = *line->start_rect;
        CBaseRect &end = *line->end_rect;
        if (&start == &end || page_of(RectOf(start)) == page_of(RectOf(end)))
            continue;
        // An arriving side or a simple type follows its only line, a target
        // side its continued line.
        CBaseRect *alone = nullptr;
        const CBaseRect *anchor = nullptr;
        if (end.attached_lines.GetSize() == 1 && (end.kind == 'm' || end.kind == 's')) {
            alone = &end;
            anchor = &start;
        } else if (start.attached_lines.GetSize() == 1 && start.kind == 'm') {
            alone = &start;
            anchor = &end;
        }
        if (alone != nullptr) {
            PageSpots &page = spots_on(*anchor);
            if (const std::optional<CPoint> at = page.Near(RectOf(*anchor), alone->size)) {
                alone->point = *at;
                page.Take(RectOf(*alone));
            }
            continue;
        }
        const auto found = edge_of.find(line);
        if (found == edge_of.end())
            continue;
        const int e = found->second;
        const std::string key = "p" + std::to_string(e);
        const CSize arriving_size = ArrivingSize(end);
        const CSize target_size = TargetSize(key, {});
        PageSpots &from_page = spots_on(start);
        PageSpots &to_page = spots_on(end);
        // A ONEOF member's arriving side goes below the supertype, where its bus runs.
        const bool member = Oneof(*line);
        const std::optional<CPoint> arriving_at = from_page.Near(RectOf(start), arriving_size, member);
        const std::optional<CPoint> target_at = to_page.Near(RectOf(end), target_size);
        if (!arriving_at || !target_at)
            continue;
        auto *arriving = new CComposit(&view_, 0);
        arriving->size = arriving_size;
        arriving->point = *arriving_at;
        doc_.boxes.Add(arriving);
        from_page.Take(RectOf(*arriving));
        CComposit &target = Target(key, e);
        target.point = *target_at;
        to_page.Take(RectOf(target));
        arriving->ref_to = &target;
        target.refs_from.Add(arriving);
        end.attached_lines.Remove(line);
        line->end_rect = arriving;
        arriving->attached_lines.Add(line);
        placed.push_back(arriving);
        placed.push_back(&target);
        to_route.push_back(target.attached_lines[0]);
    }
}

void Layouter::Apply(const std::vector<int> &nodes, const Placement &placement, const Block &block)
{
    const int column = block.column;
    const int row = block.row;
    const int left = column * page_width_ + page_margin +
                     static_cast<int>((block.columns * page_width_ - 2 * page_margin - placement.width) / 2);
    const int top = row * page_height_ + page_margin +
                    static_cast<int>((block.rows * page_height_ - 2 * page_margin - placement.height) / 2);
    const auto place = [&](CBaseRect &box, const std::string &name) {
        const auto found = placement.centres.find(name);
        if (found == placement.centres.end())
            return;
        box.point = {left + found->second.x - box.size.cx / 2, top + found->second.y - box.size.cy / 2};
    };
    std::vector<bool> here(nodes_.size(), false);
    for (int n : nodes) {
        here[n] = true;
        place(*nodes_[n], NodeName(n));
    }
    std::vector<CBaseRect *> placed;
    for (int n : nodes)
        placed.push_back(nodes_[n]);
    std::vector<CConnector *> to_route;
    std::vector<int> bundles; // of lines on the page
    std::unordered_map<const CConnector *, int> edge_of;
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            const Edge &line = edges_[e];
            edge_of[line.line] = e;
            if (here[line.from] && here[line.to]) {
                if (line.from == n)
                    to_route.push_back(line.line);
                if (line.from == n && bundle_of_[e] >= 0 && bundles_[bundle_of_[e]].front() == e)
                    bundles.push_back(bundle_of_[e]);
            } else if (here[line.from]) {
                const std::string key =
                    TargetKey(e, [&](int other) { return page_of_[other] == page_of_[line.to]; });
                auto *arriving = new CComposit(&view_, 0);
                arriving->size = ArrivingSize(*nodes_[line.to]);
                doc_.boxes.Add(arriving);
                place(*arriving, "a" + std::to_string(e));
                CComposit &target = Target(key, e);
                arriving->ref_to = &target;
                target.refs_from.Add(arriving);
                // The line now ends at the arriving side; its partner leads on.
                nodes_[line.to]->attached_lines.Remove(line.line);
                line.line->end_rect = arriving;
                arriving->attached_lines.Add(line.line);
                placed.push_back(arriving);
                to_route.push_back(line.line);
            } else {
                const std::string key = TargetKey(e, [&](int other) { return here[other]; });
                CComposit &target = Target(key, e);
                if (std::find(placed.begin(), placed.end(), &target) == placed.end()) {
                    target.size = TargetSize(key, here);
                    place(target, "t" + key);
                    placed.push_back(&target);
                    to_route.push_back(target.attached_lines[0]);
                }
            }
        }
    // The rooms dot kept for the combs of bundled lines.
    std::map<int, CRect> rooms;
    for (int bundle : bundles) {
        const auto found = placement.centres.find("b" + std::to_string(bundle));
        const auto size = placement.sizes.find("b" + std::to_string(bundle));
        if (found == placement.centres.end() || size == placement.sizes.end())
            continue;
        rooms[bundle] = {left + found->second.x - size->second.cx / 2,
                         top + found->second.y - size->second.cy / 2,
                         left + found->second.x + (size->second.cx + 1) / 2,
                         top + found->second.y + (size->second.cy + 1) / 2};
    }
    if (block.columns * block.rows > 1) {
        std::vector<CRect> taken;
        for (const auto &[bundle, room] : rooms)
            taken.push_back(room);
        KeepOnPages(to_route, edge_of, placed, taken);
    }
    // Each page routes its own lines, so none leaves its page; a ONEOF tree
    // of a block is routed over the whole block.
    const auto page_of = [&](const CBaseRect &box) {
        return (box.Top() / page_height_ - row) * block.columns + box.Left() / page_width_ - column;
    };
    std::vector<OrthogonalRouter> routers;
    for (int r = row; r < row + block.rows; ++r)
        for (int c = column; c < column + block.columns; ++c)
            routers.emplace_back(CRect{c * page_width_ + 20, r * page_height_ + 20,
                                       (c + 1) * page_width_ - 20, (r + 1) * page_height_ - 20},
                                 25);
    OrthogonalRouter whole({column * page_width_ + 20, row * page_height_ + 20,
                            (column + block.columns) * page_width_ - 20,
                            (row + block.rows) * page_height_ - 20},
                           25);
    OrthogonalRouter &oneof_router = routers.size() == 1 ? routers.front() : whole;
    const auto router_of = [&](const CBaseRect &box) -> OrthogonalRouter & {
        const int page = page_of(box);
        return page >= 0 && page < static_cast<int>(routers.size()) ? routers[page] : whole;
    };
    const auto block_on_all = [&](const auto &area) {
        if (routers.size() > 1)
            whole.Block(area);
        for (OrthogonalRouter &router : routers)
            router.Block(area);
    };
    for (const CBaseRect *box : placed)
        block_on_all(*box);
    // Each bundle fans out as a comb in the room dot kept for it; other
    // lines keep clear of its labels and a little away from its lines.
    std::map<const CConnector *, CRect> label_at;
    for (const auto &[bundle, room] : rooms) {
        const Edge &first = edges_[bundles_[bundle].front()];
        const CBaseRect *a = nodes_[first.from];
        const CBaseRect *b = nodes_[first.to];
        // A bundled line that now goes through a page reference is a line of its own.
        if (std::any_of(bundles_[bundle].begin(), bundles_[bundle].end(),
                        [&](int e) { return edges_[e].line->end_rect != b; }))
            continue;
        const bool a_above = a->Top() < b->Top();
        std::vector<BundleRouter::Strand> strands = Strands(bundle);
        // Into the sides of the lower box where nothing stands beside it, else from above.
        const auto clear = [&] {
            return std::none_of(strands.begin(), strands.end(), [&](const BundleRouter::Strand &strand) {
                return CrossesABox(strand.line->points, placed);
            });
        };
        bool drawn = false;
        for (BundleRouter::Entry entry : {BundleRouter::Entry::sides, BundleRouter::Entry::top})
            if (!drawn && BundleRouter::Route(a_above ? *a : *b, a_above ? *b : *a, room, entry, strands))
                drawn = clear();
        for (const BundleRouter::Strand &strand : strands) {
            if (!drawn) {
                strand.line->points.clear();
                continue;
            }
            label_at[strand.line] = strand.placed;
            block_on_all(strand.placed);
            router_of(*a).Occupy(strand.line->points);
        }
    }
    // The ONEOF buses first: the routes after them keep a little away from them.
    DrawOneofBuses(nodes, oneof_router, placed);
    for (const CConnector *line : to_route)
        if (Oneof(*line)) {
            const auto occupy = [&](const CConnector &piece) {
                for (OrthogonalRouter &router : routers)
                    router.Occupy(piece.points);
            };
            occupy(*line);
            for (const CInherit *branch : static_cast<const CInherit *>(line)->branches)
                occupy(*branch);
        }
    for (CConnector *line : to_route) {
        if (Oneof(*line))
            continue; // the ONEOF buses above
        if (label_at.count(line) != 0)
            continue;
        line->points = router_of(*line->start_rect).Route(*line->start_rect, *line->end_rect);
        // A page too full for the way: round through the block's other pages.
        if (line->points.size() < 2 && routers.size() > 1)
            line->points = whole.Route(*line->start_rect, *line->end_rect);
        if (line->points.size() < 2 || line->start_rect == line->end_rect)
            line->points = Fallback(*line->start_rect, *line->end_rect);
    }
    LabelPlacer labels({column * page_width_ + page_margin / 2, row * page_height_ + page_margin / 2,
                        (column + block.columns) * page_width_ - page_margin / 2,
                        (row + block.rows) * page_height_ - page_margin / 2},
                       placed, to_route);
    for (CConnector *line : to_route)
        if (line->kind == 'N') {
            const auto fanned = label_at.find(line);
            labels.Place(static_cast<CNormal &>(*line), fanned != label_at.end() ? &fanned->second : nullptr);
        }
}

void Layouter::RouteOneofTree(CInherit &trunk, OrthogonalRouter &router)
{
    std::vector<CPoint> points = router.Route(*trunk.start_rect, *trunk.end_rect);
    if (points.size() < 2)
        return;
    if (points.size() == 2)
        points.insert(points.begin() + 1, router.Snap({points[0].x, (points[0].y + points[1].y) / 2}));
    std::vector<std::vector<CPoint>> branches;
    for (const CInherit *branch : trunk.branches) {
        branches.push_back(router.Route(points[1], *branch->end_rect));
        if (branches.back().size() < 2)
            return;
    }
    trunk.points = points;
    for (std::size_t i = 0; i < branches.size(); ++i)
        trunk.branches[static_cast<int>(i)]->points = branches[i];
}

void Layouter::DrawOneofBuses(const std::vector<int> &nodes, OrthogonalRouter &router,
                              const std::vector<CBaseRect *> &boxes)
{
    for (int n : nodes)
        for (int e : adjacent_[n]) {
            if (edges_[e].from != n || edges_[e].line->kind != 'I')
                continue;
            auto *trunk = static_cast<CInherit *>(edges_[e].line);
            if (trunk->branches.IsEmpty())
                continue;
            // A bus below the supertype: the trunk drops from it to its
            // subtype, the branches leave it at the trunk's point 1. A
            // subtype of a lower row is reached through a gap of the rows above.
            const CBaseRect &supertype = *trunk->start_rect;
            std::vector<const CBaseRect *> members{trunk->end_rect};
            for (const CInherit *branch : trunk->branches)
                members.push_back(branch->end_rect);
            int first_row = members.front()->Top();
            for (const CBaseRect *member : members)
                first_row = std::min(first_row, member->Top());
            const int bus = std::max(supertype.Bottom() + 20, first_row - 40);
            const int x = supertype.Left() + supertype.size.cx / 2;
            const auto drop = [&](const CBaseRect &box) {
                const int bx = box.Left() + box.size.cx / 2;
                std::vector<std::pair<int, int>> blocked;
                for (const CBaseRect *other : members)
                    if (other != &box && other->Top() < box.Top() - 20)
                        blocked.push_back({other->Left() - 20, other->Right() + 20});
                const auto free = [&](int at) {
                    return std::none_of(blocked.begin(), blocked.end(), [&](const auto &range) {
                        return at >= range.first && at <= range.second;
                    });
                };
                if (free(bx))
                    return std::vector<CPoint>{{bx, bus}, {bx, box.Top()}};
                int gap = bx;
                for (const auto &[left, right] : blocked)
                    for (int at : {left - 10, right + 10})
                        if (free(at) && (gap == bx || std::abs(at - bx) < std::abs(gap - bx)))
                            gap = at;
                const int above = box.Top() - 40;
                return std::vector<CPoint>{{gap, bus}, {gap, above}, {bx, above}, {bx, box.Top()}};
            };
            std::vector<CPoint> points{{x, supertype.Bottom()}, {x, bus}};
            for (CPoint p : drop(*trunk->end_rect))
                points.push_back(p);
            trunk->points = Simplified(points);
            if (trunk->points.size() < 3)
                trunk->points.insert(trunk->points.begin() + 1, {x, bus});
            for (CInherit *branch : trunk->branches) {
                std::vector<CPoint> branch_points{trunk->points[1]};
                for (CPoint p : drop(*branch->end_rect))
                    branch_points.push_back(p);
                branch->points = Simplified(branch_points);
                if (branch->points.size() < 2)
                    branch->points.push_back(branch->points.front());
                branch->start_point_index = 1;
            }
            bool crossing = CrossesABox(trunk->points, boxes);
            for (const CInherit *branch : trunk->branches)
                crossing = crossing || CrossesABox(branch->points, boxes);
            if (crossing)
                RouteOneofTree(*trunk, router);
        }
}

void Layouter::ClearPageEdges(Placement &placement) const
{
    // Along each axis the boxes are taken in the order of their near sides;
    // where one would cross a page edge, the drawing is cut at the last gap
    // before it that no box spans and the rest moved on to the next page, so
    // a box keeps its neighbours. Without such a gap that box and the ones
    // after it are moved: moving later boxes at least as far keeps them apart.
    const auto open_up = [&](bool across, int page, double &extent) {
        if (extent <= page - 2 * page_margin)
            return;
        struct Item
        {
            int near;
            int length;
            std::string name;
        };
        std::vector<Item> items;
        for (const auto &[name, centre] : placement.centres) {
            const CSize size = placement.sizes.at(name);
            const int length = across ? size.cx : size.cy;
            items.push_back({(across ? centre.x : centre.y) - length / 2, length, name});
        }
        std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
            return std::tie(a.near, a.name) < std::tie(b.near, b.name);
        });
        std::vector<bool> gap_before(items.size(), false);
        int far = std::numeric_limits<int>::min();
        for (std::size_t i = 0; i < items.size(); ++i) {
            gap_before[i] = i > 0 && far <= items[i].near;
            far = std::max(far, items[i].near + items[i].length);
        }
        std::vector<int> shift(items.size(), 0);
        const auto start_of = [&](std::size_t i) { return items[i].near + shift[i] + page_margin; };
        const auto move_from = [&](std::size_t first, int by) {
            for (std::size_t k = first; k < items.size(); ++k)
                shift[k] += by;
        };
        std::size_t last_cut = 0;
        std::size_t i = 0;
        while (i < items.size()) {
            const int start = start_of(i);
            if (items[i].length > page - 2 * page_margin) {
                ++i; // no page holds it
            } else if (start % page < page_margin) {
                move_from(i, page_margin - start % page);
            } else if (start + items[i].length > (start / page + 1) * page - page_margin) {
                std::size_t cut = i;
                while (cut > last_cut + 1 && !gap_before[cut] && start_of(cut - 1) / page == start / page)
                    --cut;
                if (!gap_before[cut] || cut <= last_cut || start_of(cut) / page != start / page)
                    cut = i;
                move_from(cut, (start / page + 1) * page + page_margin - start_of(cut));
                last_cut = cut;
                i = cut;
            } else {
                ++i;
            }
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            CPoint &centre = placement.centres[items[k].name];
            (across ? centre.x : centre.y) += shift[k];
            extent = std::max(extent, double(items[k].near + shift[k] + items[k].length));
        }
        // The block then begins at its first page's margin rather than centred.
        extent = std::ceil((extent + 2 * page_margin) / page) * page - 2 * page_margin;
    };
    open_up(true, page_width_, placement.width);
    open_up(false, page_height_, placement.height);
}

std::vector<Layouter::Block> Layouter::Arrange(const std::vector<Placement> &placements)
{
    // Pages that fit fill the grid row by row; the larger drawings follow,
    // each on a block of pages of its own, so that nothing overlaps.
    std::vector<Block> blocks(placements.size());
    int singles = 0;
    int widest = 1;
    for (std::size_t p = 0; p < placements.size(); ++p) {
        Block &block = blocks[p];
        block.columns =
            std::max(1, static_cast<int>(std::ceil((placements[p].width + 2 * page_margin) / page_width_)));
        block.rows =
            std::max(1, static_cast<int>(std::ceil((placements[p].height + 2 * page_margin) / page_height_)));
        singles += block.columns == 1 && block.rows == 1;
        widest = std::max(widest, block.columns);
    }
    const int columns =
        std::max(widest, static_cast<int>(std::ceil(std::sqrt(double(std::max(1, singles))))));
    std::vector<std::vector<bool>> taken;
    const auto free = [&](int column, int row, const Block &block) {
        for (int r = row; r < row + block.rows; ++r)
            for (int c = column; c < column + block.columns; ++c)
                if (c >= columns || (r < static_cast<int>(taken.size()) && taken[r][c]))
                    return false;
        return true;
    };
    int first_free = 0; // cells before it are all taken
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t p = 0; p < placements.size(); ++p) {
            Block &block = blocks[p];
            if ((block.columns == 1 && block.rows == 1) != (pass == 0))
                continue;
            int cell = first_free;
            while (!free(cell % columns, cell / columns, block))
                ++cell;
            block.column = cell % columns;
            block.row = cell / columns;
            while (static_cast<int>(taken.size()) < block.row + block.rows)
                taken.emplace_back(columns, false);
            for (int r = block.row; r < block.row + block.rows; ++r)
                for (int c = block.column; c < block.column + block.columns; ++c)
                    taken[r][c] = true;
            while (first_free / columns < static_cast<int>(taken.size()) &&
                   taken[first_free / columns][first_free % columns])
                ++first_free;
        }
    view_.page_cols = columns;
    view_.page_rows = std::max(1, static_cast<int>(taken.size()));
    return blocks;
}

bool Layouter::Run(const StoreProgress &progress, std::string &error)
{
    page_width_ = view_.page_width * 10;
    page_height_ = view_.page_high * 10;
    Collect();
    Group();
    if (nodes_.empty())
        return true;
    agseterr(AGMAX); // Graphviz's own warnings are not the person's business
    // One Graphviz context for the life of the program: it loads its plugins
    // once, and freeing it does not give back all it took.
    static GVC_t *const context = gvContext();
    gvc_ = context;
    if (gvc_ == nullptr) {
        error = "Graphviz не запускается";
        return false;
    }
    const std::vector<int> order = SeedOrder();
    const double page_area = double(page_width_ - 2 * page_margin) * (page_height_ - 2 * page_margin);
    std::vector<bool> assigned(groups_.size(), false);
    std::vector<std::vector<int>> pages;
    std::vector<Placement> placements;
    std::size_t next_seed = 0;
    int done_groups = 0;
    while (true) {
        while (next_seed < order.size() && assigned[order[next_seed]])
            ++next_seed;
        if (next_seed == order.size())
            break;
        // Grow the page along the lines from its seed while the boxes would
        // cover no more than three fifths of it; then let dot tell whether it fits.
        std::vector<int> page{order[next_seed]};
        std::vector<bool> in_page(groups_.size(), false);
        std::unordered_map<int, int> score;
        double boxes_area = 0;
        int crossing = 0; // lines from the page to boxes elsewhere: each needs a page reference
        // A group's boxes with room around each for the lines between them.
        const auto group_area = [&](int group) {
            double total = 0;
            for (int n : groups_[group])
                total += double(nodes_[n]->size.cx + 130) * (nodes_[n]->size.cy + 130);
            return total;
        };
        const auto add = [&](int group) {
            in_page[group] = true;
            boxes_area += group_area(group);
            for (int n : groups_[group]) {
                for (int e : adjacent_[n]) {
                    const int other = edges_[e].from == n ? edges_[e].to : edges_[e].from;
                    const int g = group_of_[other];
                    if (g == group)
                        continue;
                    // Attributes arriving from elsewhere share one target side.
                    const bool own_reference = edges_[e].from == n || edges_[e].line->kind == 'I';
                    if (in_page[g]) {
                        crossing -= edges_[e].from == other || edges_[e].line->kind == 'I';
                        continue;
                    }
                    crossing += own_reference;
                    if (!assigned[g])
                        score[g] += edges_[e].Weight();
                }
            }
        };
        const auto area = [&] { return boxes_area + crossing * 330.0 * 180; };
        add(page.front());
        std::size_t filler = next_seed + 1;
        while (true) {
            if (score.empty()) {
                // Nothing joined to the page is left: the next tree of the
                // order fills it up, rather than a page of its own.
                while (filler < order.size() && (assigned[order[filler]] || in_page[order[filler]]))
                    ++filler;
                if (filler == order.size())
                    break;
                score[order[filler++]] = 0;
            }
            int best = -1;
            for (const auto &[group, weight] : score)
                if (best < 0 || weight > score[best] || (weight == score[best] && group < best))
                    best = group;
            score.erase(best);
            if (area() + group_area(best) > page_area * 0.6)
                continue;
            page.push_back(best);
            add(best);
        }
        // Dot has the last word: the grown groups are taken in their order,
        // a few at a time, as long as the page still holds them; a group
        // that does not fit is left for a later page.
        Placement placement = LayOut(NodesOf(page));
        if (!placement.fits && page.size() > 1) {
            std::vector<int> kept{page.front()};
            placement = LayOut(NodesOf(kept));
            std::size_t next = 1;
            std::size_t chunk = 4;
            int refusals = 0;
            while (next < page.size() && refusals < 6) {
                const std::size_t take = std::min(chunk, page.size() - next);
                std::vector<int> trial = kept;
                trial.insert(trial.end(), page.begin() + next, page.begin() + next + take);
                Placement tried = LayOut(NodesOf(trial));
                if (tried.fits) {
                    kept = std::move(trial);
                    placement = std::move(tried);
                    next += take;
                } else if (take > 1) {
                    chunk = take / 2;
                } else {
                    ++next;
                    ++refusals;
                }
            }
            page = std::move(kept);
        }
        if (placement.centres.empty()) {
            error = "Graphviz не смог расположить страницу " + std::to_string(pages.size() + 1);
            return false;
        }
        if (!placement.fits) {
            Placement bare = LayOut(NodesOf(page), true);
            if (bare.fits)
                placement = std::move(bare);
            else
                ClearPageEdges(placement);
        }
        for (int group : page)
            assigned[group] = true;
        pages.push_back(page);
        placements.push_back(std::move(placement));
        done_groups += static_cast<int>(page.size());
        if (progress)
            progress(0.6 * done_groups / static_cast<double>(groups_.size()), false);
    }
    // Small drawings share pages. The merged ones are laid out once more, as
    // their packer tried them.
    {
        std::vector<PagePacker::Page> small;
        for (std::size_t p = 0; p < pages.size(); ++p)
            small.push_back({pages[p], placements[p].fits
                                           ? placements[p].width * placements[p].height / page_area
                                           : 1.0});
        std::map<std::vector<int>, Placement> tried;
        const auto links = [&](const PagePacker::Page &a, const PagePacker::Page &b) {
            std::vector<bool> in_b(groups_.size(), false);
            for (int group : b.groups)
                in_b[group] = true;
            int count = 0;
            for (int n : NodesOf(a.groups))
                for (int e : adjacent_[n])
                    count += in_b[group_of_[edges_[e].from == n ? edges_[e].to : edges_[e].from]];
            return count;
        };
        const auto fit = [&](const std::vector<int> &groups) -> std::optional<double> {
            Placement placement = LayOut(NodesOf(groups));
            if (!placement.fits)
                return std::nullopt;
            const double fill = placement.width * placement.height / page_area;
            tried[groups] = std::move(placement);
            return fill;
        };
        const std::vector<PagePacker::Page> packed = PagePacker::Pack(std::move(small), links, fit);
        std::map<std::vector<int>, Placement> kept;
        for (std::size_t p = 0; p < pages.size(); ++p)
            kept[pages[p]] = std::move(placements[p]);
        pages.clear();
        placements.clear();
        for (const PagePacker::Page &page : packed) {
            pages.push_back(page.groups);
            auto found = kept.find(page.groups);
            placements.push_back(found != kept.end() ? std::move(found->second)
                                                     : std::move(tried.at(page.groups)));
        }
    }
    page_of_.assign(nodes_.size(), -1);
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (int n : NodesOf(pages[p]))
            page_of_[n] = static_cast<int>(p);
    const std::vector<Block> blocks = Arrange(placements);
    report_.pages = view_.page_cols * view_.page_rows;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        Apply(NodesOf(pages[p]), placements[p], blocks[p]);
        if (progress)
            progress(0.6 + 0.4 * (p + 1) / static_cast<double>(pages.size()), false);
    }
    // A target's list of arriving pages reads in page order. An open lists
    // the arriving sides in the order of the boxes, so that order is sorted.
    std::vector<CBaseRect *> boxes(doc_.boxes.begin(), doc_.boxes.end());
    std::vector<CBaseRect *> arriving;
    for (CBaseRect *box : boxes)
        if (box->kind == 'm' && static_cast<CComposit *>(box)->ref_to != nullptr)
            arriving.push_back(box);
    std::stable_sort(arriving.begin(), arriving.end(), [](const CBaseRect *a, const CBaseRect *b) {
        return a->PageNumber() < b->PageNumber();
    });
    auto next = arriving.begin();
    for (CBaseRect *&box : boxes)
        if (box->kind == 'm' && static_cast<CComposit *>(box)->ref_to != nullptr)
            box = *next++;
    // The targets are numbered as an open numbers them: by their first arriving side.
    doc_.boxes.RemoveAll();
    doc_.ref_targets.RemoveAll();
    for (const auto &[key, target] : targets_)
        target->refs_from.RemoveAll();
    for (CBaseRect *box : boxes) {
        doc_.boxes.Add(box);
        if (box->kind == 'm' && static_cast<CComposit *>(box)->ref_to != nullptr) {
            CComposit *target = static_cast<CComposit *>(box)->ref_to;
            target->refs_from.Add(static_cast<CComposit *>(box));
            doc_.ref_targets.Add(target);
        }
    }
    view_.UpdateScrollSizes();
    return true;
}

} // namespace

bool SchemaLayout::Arrange(CVorlinDoc &doc, ImportReport &report, const StoreProgress &progress,
                           std::string &error)
{
    if (doc.view == nullptr) {
        error = "нет листа для страниц";
        return false;
    }
    Layouter layouter(doc, report);
    return layouter.Run(progress, error);
}
