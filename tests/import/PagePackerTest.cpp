#include "import/PagePacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace {

using ::testing::ElementsAre;

// Drawings whose layout takes as much of a page as their parts together:
// the fit a real layout gives, without Graphviz.
struct Drawings
{
    std::map<int, double> fill; // by group
    std::map<std::pair<int, int>, int> lines;
    int layouts = 0;

    std::vector<PagePacker::Page> Pages() const
    {
        std::vector<PagePacker::Page> pages;
        for (const auto &[group, share] : fill)
            pages.push_back({{group}, share});
        return pages;
    }
    std::vector<std::vector<int>> Pack()
    {
        const auto links = [&](const PagePacker::Page &a, const PagePacker::Page &b) {
            int count = 0;
            for (int x : a.groups)
                for (int y : b.groups)
                    count += lines.count({std::min(x, y), std::max(x, y)})
                                 ? lines.at({std::min(x, y), std::max(x, y)})
                                 : 0;
            return count;
        };
        const auto fit = [&](const std::vector<int> &groups) -> std::optional<double> {
            ++layouts;
            const double share = std::accumulate(groups.begin(), groups.end(), 0.0,
                                                 [&](double sum, int group) { return sum + fill.at(group); });
            if (share > 1)
                return std::nullopt;
            return share;
        };
        std::vector<std::vector<int>> result;
        for (const PagePacker::Page &page : PagePacker::Pack(Pages(), links, fit))
            result.push_back(page.groups);
        return result;
    }
};

TEST(PagePacker, SmallDrawingsShareAPageTheLinkedOnesFirst)
{
    Drawings drawings;
    drawings.fill = {{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.9}};
    drawings.lines = {{{0, 3}, 2}, {{0, 4}, 1}, {{2, 5}, 3}};
    // 0 takes the drawings it has lines to, the most first, then the others
    // in their order; the nearly full page stays as it is.
    EXPECT_THAT(drawings.Pack(), ElementsAre(ElementsAre(0, 3, 4, 1, 2), ElementsAre(5)));
}

TEST(PagePacker, FullPagesAndDrawingsTooLargeTogetherStayAlone)
{
    Drawings drawings;
    drawings.fill = {{0, 0.8}, {1, 0.35}, {2, 0.38}, {3, 1.0}};
    EXPECT_THAT(drawings.Pack(), ElementsAre(ElementsAre(0), ElementsAre(1), ElementsAre(2), ElementsAre(3)));
    EXPECT_EQ(drawings.layouts, 0) << "no layout tried where the shares alone rule it out";
}

TEST(PagePacker, ADrawingThatDoesNotFitBesideAnotherIsLeftForTheNext)
{
    // Small by their shares, but the layout of 0 and 1 together does not fit (as dot may find).
    const std::vector<PagePacker::Page> pages{{{0}, 0.3}, {{1}, 0.3}, {{2}, 0.3}};
    const auto links = [](const PagePacker::Page &, const PagePacker::Page &) { return 0; };
    const auto fit = [](const std::vector<int> &groups) -> std::optional<double> {
        if (groups == std::vector<int>{0, 1})
            return std::nullopt;
        return 0.3 * groups.size();
    };
    std::vector<std::vector<int>> result;
    for (const PagePacker::Page &page : PagePacker::Pack(pages, links, fit))
        result.push_back(page.groups);
    EXPECT_THAT(result, ElementsAre(ElementsAre(0, 2), ElementsAre(1)));
}

} // namespace
