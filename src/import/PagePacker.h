#pragma once

#include <functional>
#include <optional>
#include <vector>

// Puts small drawings together on one page where they fit side by side,
// so that a schema of many small trees takes fewer pages. The drawings
// most joined by lines go together first: their lines then need no page
// references.
class PagePacker
{
public:
    struct Page
    {
        std::vector<int> groups; // what the drawing holds
        double fill = 0;         // the share of the page it takes
    };
    // The share of the page the drawing of these groups takes, none when
    // it does not fit on one page.
    using Fit = std::function<std::optional<double>(const std::vector<int> &groups)>;
    // How many lines join two drawings.
    using Links = std::function<int(const Page &, const Page &)>;

    // The pages after packing, in the order of their first drawing.
    static std::vector<Page> Pack(std::vector<Page> pages, const Links &links, const Fit &fit);
};
